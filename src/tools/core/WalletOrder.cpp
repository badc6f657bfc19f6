/*
 * Builds the wallet's order string from Fields, signs it with an RSA key through libcrypto, and
 * formats the amounts. orderString joins the present pairs in a fixed order, after callers have
 * checked the values with isPlaceable. sign turns the UTF-8 text into a percent-escaped Base64
 * signature, and signedString appends that signature and its type. Every libcrypto call goes
 * through the table that loadCrypto fills once. sign checks that table before anything else, and
 * the Base64 helpers, loadKey and the deleters are reached only from sign, so their crypto() calls
 * always find it.
 */
#include "WalletOrder.h"

#include "SharedLibrary.h"

#include <QUrl>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

namespace WalletOrder {

namespace {

// The libcrypto functions the signature needs. The library is opened the first time an order
// is signed rather than linked: loading and relocating it would lengthen every start, and most
// runs never pay.
struct CryptoFunctions final
{
    // Each pointer is declared with decltype of the header's function of the same name, so calls
    // through the table are type-checked against the OpenSSL headers while the symbols themselves
    // are only looked up at run time.
    decltype(&::EVP_DecodeBlock) EVP_DecodeBlock = nullptr;
    decltype(&::EVP_EncodeBlock) EVP_EncodeBlock = nullptr;
    decltype(&::d2i_PKCS8_PRIV_KEY_INFO) d2i_PKCS8_PRIV_KEY_INFO = nullptr;
    decltype(&::PKCS8_PRIV_KEY_INFO_free) PKCS8_PRIV_KEY_INFO_free = nullptr;
    decltype(&::EVP_PKCS82PKEY) EVP_PKCS82PKEY = nullptr;
    decltype(&::EVP_PKEY_is_a) EVP_PKEY_is_a = nullptr;
    decltype(&::EVP_PKEY_free) EVP_PKEY_free = nullptr;
    decltype(&::EVP_PKEY_CTX_new) EVP_PKEY_CTX_new = nullptr;
    decltype(&::EVP_PKEY_CTX_free) EVP_PKEY_CTX_free = nullptr;
    decltype(&::EVP_PKEY_check) EVP_PKEY_check = nullptr;
    decltype(&::EVP_PKEY_CTX_set_rsa_padding) EVP_PKEY_CTX_set_rsa_padding = nullptr;
    decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new = nullptr;
    decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free = nullptr;
    decltype(&::EVP_sha1) EVP_sha1 = nullptr;
    decltype(&::EVP_DigestSignInit) EVP_DigestSignInit = nullptr;
    decltype(&::EVP_DigestSign) EVP_DigestSign = nullptr;
};

// Filled on first use; nullptr when the library or one of its functions is missing, and no
// order is then signed.
const CryptoFunctions *loadCrypto()
{
    return platform::SharedLibrary::functionTable<CryptoFunctions>(
        VQ_CRYPTO_SONAME, [](platform::SharedLibrary &lib, CryptoFunctions &f) {
            // The && chain stops at the first symbol that cannot be bound, and a false result
            // leaves the whole table unavailable rather than partly filled.
            return lib.bind(f.EVP_DecodeBlock, "EVP_DecodeBlock") && lib.bind(f.EVP_EncodeBlock, "EVP_EncodeBlock")
                   && lib.bind(f.d2i_PKCS8_PRIV_KEY_INFO, "d2i_PKCS8_PRIV_KEY_INFO")
                   && lib.bind(f.PKCS8_PRIV_KEY_INFO_free, "PKCS8_PRIV_KEY_INFO_free")
                   && lib.bind(f.EVP_PKCS82PKEY, "EVP_PKCS82PKEY") && lib.bind(f.EVP_PKEY_is_a, "EVP_PKEY_is_a")
                   && lib.bind(f.EVP_PKEY_free, "EVP_PKEY_free")
                   && lib.bind(f.EVP_PKEY_CTX_new, "EVP_PKEY_CTX_new")
                   && lib.bind(f.EVP_PKEY_CTX_free, "EVP_PKEY_CTX_free")
                   && lib.bind(f.EVP_PKEY_check, "EVP_PKEY_check")
                   && lib.bind(f.EVP_PKEY_CTX_set_rsa_padding, "EVP_PKEY_CTX_set_rsa_padding")
                   && lib.bind(f.EVP_MD_CTX_new, "EVP_MD_CTX_new") && lib.bind(f.EVP_MD_CTX_free, "EVP_MD_CTX_free")
                   && lib.bind(f.EVP_sha1, "EVP_sha1") && lib.bind(f.EVP_DigestSignInit, "EVP_DigestSignInit")
                   && lib.bind(f.EVP_DigestSign, "EVP_DigestSign");
        });
}

// Called only once sign has found the table there.
const CryptoFunctions &crypto()
{
    return *loadCrypto();
}

// Adds key="value", with a leading '&' only when something is already written, so absent fields
// leave no empty pair or doubled separator; the value is inserted as is.
void append(QString &out, const char *key, const std::optional<QString> &value)
{
    if (!value)
        return;
    if (!out.isEmpty())
        out += QLatin1Char('&');
    out += QLatin1String(key) + QLatin1String("=\"") + *value + QLatin1Char('"');
}

// unique_ptr calls its deleter only for a non-null pointer, so these deleters reach crypto() only
// after an object was created through the table.
struct PkeyFree
{
    void operator()(EVP_PKEY *k) const { crypto().EVP_PKEY_free(k); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *c) const { crypto().EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree
{
    void operator()(EVP_MD_CTX *c) const { crypto().EVP_MD_CTX_free(c); }
};

// Base64 decoding by libcrypto; whitespace (a key pasted over lines) is dropped first.
std::optional<QByteArray> fromBase64(const QString &text)
{
    QByteArray in = text.toLatin1();
    // Whitespace is dropped before the length check, so a key wrapped over lines of 64 characters
    // still counts as a multiple of 4.
    in.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    // Unpadded Base64 is refused here: 10 characters fail the check instead of being decoded.
    if (in.isEmpty() || in.size() % 4 != 0)
        return std::nullopt;
    // EVP_DecodeBlock writes 3 bytes for every 4 characters, padding included, so this buffer is
    // exactly large enough.
    QByteArray out(in.size() / 4 * 3, '\0');
    const int n = crypto().EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                           reinterpret_cast<const unsigned char *>(in.constData()), int(in.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the bytes that padding stands for as zeros. Eight characters ending
    // in "==" return 6, and only 4 of them are data.
    int padding = 0;
    if (in.endsWith("=="))
        padding = 2;
    else if (in.endsWith('='))
        padding = 1;
    out.truncate(n - padding);
    return out;
}

QByteArray toBase64(const QByteArray &bytes)
{
    // EVP_EncodeBlock writes 4 characters per started group of 3 bytes plus a terminating NUL. A
    // 256-byte signature needs 4 * 86 + 1 = 345 bytes and returns 344, which the truncate keeps.
    QByteArray out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = crypto().EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                           reinterpret_cast<const unsigned char *>(bytes.constData()),
                                           int(bytes.size()));
    out.truncate(n);
    return out;
}

std::unique_ptr<EVP_PKEY, PkeyFree> loadKey(const QString &pkcs8Base64Key)
{
    const std::optional<QByteArray> der = fromBase64(pkcs8Base64Key);
    if (!der)
        return nullptr;
    const auto *p = reinterpret_cast<const unsigned char *>(der->constData());
    // d2i advances p past what it read; der stays alive until the function returns, so p never
    // points into freed data.
    PKCS8_PRIV_KEY_INFO *info = crypto().d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, long(der->size()));
    if (!info)
        return nullptr;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(crypto().EVP_PKCS82PKEY(info));
    // The PKCS#8 wrapper is freed whether or not the conversion produced a key; only the EVP_PKEY
    // is kept.
    crypto().PKCS8_PRIV_KEY_INFO_free(info);
    // Keys of any other type are refused here, because sign sets RSA padding on the context.
    if (!key || !crypto().EVP_PKEY_is_a(key.get(), "RSA"))
        return nullptr;
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> check(crypto().EVP_PKEY_CTX_new(key.get(), nullptr));
    // EVP_PKEY_check needs the private parts, and returns 1 only when they are consistent; any
    // other result, including an error, drops the key.
    if (!check || crypto().EVP_PKEY_check(check.get()) != 1)
        return nullptr;
    return key;
}

} // namespace

QString orderString(const Fields &f)
{
    QString out;
    append(out, "partner", f.partner);
    append(out, "seller_id", f.sellerId);
    append(out, "out_trade_no", f.outTradeNo);
    append(out, "subject", f.subject);
    append(out, "body", f.body);
    // The amount is formatted only when present: totalFeeCents 1234 becomes total_fee="12.34".
    append(out, "total_fee", f.totalFeeCents ? std::optional<QString>(yuanText(*f.totalFeeCents)) : std::nullopt);
    append(out, "notify_url", f.notifyUrl);
    // These four pairs are always written, between notify_url and show_url, whatever the fields
    // hold.
    append(out, "service", QStringLiteral("mobile.securitypay.pay"));
    append(out, "payment_type", QStringLiteral("1"));
    append(out, "_input_charset", QStringLiteral("utf-8"));
    append(out, "it_b_pay", QStringLiteral("30m"));
    append(out, "show_url", f.showUrl);
    return out;
}

bool isPlaceable(const QString &value)
{
    for (const QChar c : value) {
        // Other_Control covers tab, newline and carriage return. A value with any of them, a
        // double quote, or a Unicode line or paragraph separator is refused.
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

bool isPlaceable(const Fields &f)
{
    // totalFeeCents is not checked, because yuanText produces only digits, a sign and a point.
    for (const std::optional<QString> *v : {&f.partner, &f.sellerId, &f.outTradeNo, &f.subject, &f.body,
                                            &f.notifyUrl, &f.showUrl}) {
        if (*v && !isPlaceable(**v))
            return false;
    }
    return true;
}

std::optional<QString> sign(const QString &text, const QString &pkcs8Base64Key)
{
    // Without libcrypto no order is signed, as with a key that does not parse.
    const CryptoFunctions *c = loadCrypto();
    if (!c)
        return std::nullopt;
    const auto key = loadKey(pkcs8Base64Key);
    if (!key)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(c->EVP_MD_CTX_new());
    EVP_PKEY_CTX *pctx = nullptr; // owned by md
    if (!md || c->EVP_DigestSignInit(md.get(), &pctx, c->EVP_sha1(), nullptr, key.get()) != 1)
        return std::nullopt;
    if (c->EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1)
        return std::nullopt;
    const QByteArray data = text.toUtf8();
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    size_t length = 0;
    // The first call with a null buffer only reports the largest signature length; the second
    // writes the signature and sets length to the size actually used, which the truncate keeps.
    if (c->EVP_DigestSign(md.get(), nullptr, &length, bytes, size_t(data.size())) != 1)
        return std::nullopt;
    QByteArray signature(qsizetype(length), '\0');
    if (c->EVP_DigestSign(md.get(), reinterpret_cast<unsigned char *>(signature.data()), &length, bytes,
                          size_t(data.size())) != 1)
        return std::nullopt;
    signature.truncate(qsizetype(length));
    // Base64 may contain '+', '/' and '=', which are escaped with the other listed characters: '+'
    // becomes "%2B" and '=' becomes "%3D".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(toBase64(signature)), QByteArray(),
                                                       QByteArrayLiteral("!*'();:@&=+$,/?%#[]")));
}

QString signedString(const QString &orderString, const QString &escapedSignature)
{
    return orderString + QLatin1String("&sign=\"") + escapedSignature + QLatin1String("\"&sign_type=\"RSA\"");
}

QString yuanText(qint64 cents)
{
    // The sign is kept apart and the magnitude split, so -1505 reads "-15.05": 1505 / 100 = 15,
    // and 1505 % 100 = 5 is padded to "05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 a = cents < 0 ? -cents : cents;
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

Due dueFor(qint64 priceCents)
{
    // A price of exactly 500000 is paid in full as {500000, 1}; 500001 gives {500000, 20}.
    if (priceCents <= kDepositCents)
        return {priceCents, kFullPayment};
    return {kDepositCents, kDeposit};
}

} // namespace WalletOrder
