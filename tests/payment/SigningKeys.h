#pragma once

// Signing keys made by a test: the private half as the settings hold it, and a check of a
// signature with the public half.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace vqtest {

// The key's private half as base64 PKCS#8, the form of the signing-key setting.
inline QString pkcs8Base64(EVP_PKEY *key)
{
    PKCS8_PRIV_KEY_INFO *info = EVP_PKEY2PKCS8(key);
    unsigned char *der = nullptr;
    const int n = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    PKCS8_PRIV_KEY_INFO_free(info);
    const QByteArray bytes(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

// Whether the percent-escaped base64 signature is text's RSA-SHA1 signature under the key.
inline bool verifies(EVP_PKEY *publicKey, const QString &text, const QString &escapedSignature)
{
    const QByteArray signature =
        QByteArray::fromBase64(QUrl::fromPercentEncoding(escapedSignature.toLatin1()).toLatin1());
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    EVP_PKEY_CTX *pctx = nullptr;
    bool ok = EVP_DigestVerifyInit(md, &pctx, EVP_sha1(), nullptr, publicKey) == 1
              && EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1;
    const QByteArray data = text.toUtf8();
    ok = ok
         && EVP_DigestVerify(md, reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()),
                             reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
                == 1;
    EVP_MD_CTX_free(md);
    return ok;
}

} // namespace vqtest
