// The wallet's order string, its signature and the amounts paid: a key pair is made here,
// the signature checked with its public half.
#include "SigningKeys.h"
#include "VQMoney.h"
#include "WalletOrder.h"

#include <QJsonValue>
#include <QTest>
#include <QUrl>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace WalletOrder;
using vqtest::pkcs8Base64;
using vqtest::verifies;

namespace {

// n and e of one key with the private numbers of another: parses, fails the consistency check.
EVP_PKEY *mismatchedKey(EVP_PKEY *a, EVP_PKEY *b)
{
    // Each number starts null so EVP_PKEY_get_bn_param allocates it; all five are freed in the
    // loop at the end, once the key has been made.
    BIGNUM *n = nullptr, *e = nullptr, *d = nullptr, *p = nullptr, *q = nullptr;
    EVP_PKEY_get_bn_param(a, OSSL_PKEY_PARAM_RSA_N, &n);
    EVP_PKEY_get_bn_param(a, OSSL_PKEY_PARAM_RSA_E, &e);
    EVP_PKEY_get_bn_param(b, OSSL_PKEY_PARAM_RSA_D, &d);
    EVP_PKEY_get_bn_param(b, OSSL_PKEY_PARAM_RSA_FACTOR1, &p);
    EVP_PKEY_get_bn_param(b, OSSL_PKEY_PARAM_RSA_FACTOR2, &q);
    OSSL_PARAM_BLD *bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_D, d);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_FACTOR1, p);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_FACTOR2, q);
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(bld);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *out = nullptr;
    EVP_PKEY_fromdata_init(ctx);
    // EVP_PKEY_KEYPAIR asks for both halves, so the result holds a private key that signing can be
    // tried with; brokenKeysGiveNoSignature requires the result to be non-null before expecting
    // sign to refuse its PKCS#8 form.
    EVP_PKEY_fromdata(ctx, &out, EVP_PKEY_KEYPAIR, params);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    for (BIGNUM *x : {n, e, d, p, q})
        BN_free(x);
    return out;
}

// Every field is set, so each row of the order-string test starts complete and drops one group;
// the subject and body are the same non-ASCII text, which appears unescaped inside the quotes of
// the expected string.
Fields fullFields()
{
    Fields f;
    f.partner = QStringLiteral("2088000000000001");
    f.sellerId = QStringLiteral("seller@example.com");
    f.outTradeNo = QStringLiteral("WR20261214001");
    f.subject = QStringLiteral("万人体验·三亚");
    f.body = QStringLiteral("万人体验·三亚");
    // Kept in whole cents: 499950 is written as total_fee "4999.50".
    f.totalFeeCents = 499950;
    f.notifyUrl = QStringLiteral("https://api.example.com/tq.intg.vq.app/common/check_orderpayment");
    f.showUrl = QStringLiteral("m.wallet.example.com");
    return f;
}

} // namespace

class TestWalletOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two RSA keys made once for the whole run: m_a signs, m_b is a different key that must not
    // verify m_a's signatures, and mismatchedKey mixes parts of both.
    void initTestCase()
    {
        m_a = EVP_RSA_gen(1024);
        m_b = EVP_RSA_gen(1024);
        QVERIFY(m_a && m_b);
    }
    void cleanupTestCase()
    {
        EVP_PKEY_free(m_a);
        EVP_PKEY_free(m_b);
    }

    // The expected order is fixed: partner, seller_id, out_trade_no, subject, body, total_fee,
    // notify_url, then four pairs that come from no field and are in every row, then show_url
    // last. A dropped pair leaves with its leading '&', and when partner is dropped seller_id
    // opens the string with none.
    void orderStringKeepsOrderAndLeavesOutAbsentPairs_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral(
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"");
        const QString notify =
            QStringLiteral("&notify_url=\"https://api.example.com/tq.intg.vq.app/common/check_orderpayment\"");
        const QString show = QStringLiteral("&show_url=\"m.wallet.example.com\"");
        const QString head = QStringLiteral("partner=\"2088000000000001\"&seller_id=\"seller@example.com\"");
        const QString trade = QStringLiteral("&out_trade_no=\"WR20261214001\"");
        const QString subjectBody = QStringLiteral("&subject=\"万人体验·三亚\"&body=\"万人体验·三亚\"");
        const QString fee = QStringLiteral("&total_fee=\"4999.50\"");
        QTest::newRow("all") << QString() << head + trade + subjectBody + fee + notify + tail + show;
        QTest::newRow("no partner") << "partner"
                                    << QStringLiteral("seller_id=\"seller@example.com\"") + trade + subjectBody + fee
                                           + notify + tail + show;
        QTest::newRow("no seller") << "seller"
                                   << QStringLiteral("partner=\"2088000000000001\"") + trade + subjectBody + fee
                                          + notify + tail + show;
        QTest::newRow("no order code") << "trade" << head + subjectBody + fee + notify + tail + show;
        QTest::newRow("no name") << "name" << head + trade + fee + notify + tail + show;
        QTest::newRow("no amount") << "fee" << head + trade + subjectBody + notify + tail + show;
        QTest::newRow("no notify") << "notify" << head + trade + subjectBody + fee + tail + show;
        QTest::newRow("no show") << "show" << head + trade + subjectBody + fee + notify + tail;
    }
    void orderStringKeepsOrderAndLeavesOutAbsentPairs()
    {
        QFETCH(QString, drop);
        QFETCH(QString, expected);
        // Each absent field is an empty optional reset here; orderString must leave its key out
        // rather than write an empty value.
        Fields f = fullFields();
        if (drop == QLatin1String("partner"))
            f.partner.reset();
        if (drop == QLatin1String("seller"))
            f.sellerId.reset();
        if (drop == QLatin1String("trade"))
            f.outTradeNo.reset();
        if (drop == QLatin1String("name")) {
            f.subject.reset();
            f.body.reset();
        }
        if (drop == QLatin1String("fee"))
            f.totalFeeCents.reset();
        if (drop == QLatin1String("notify"))
            f.notifyUrl.reset();
        if (drop == QLatin1String("show"))
            f.showUrl.reset();
        QCOMPARE(orderString(f), expected);
        QVERIFY(!orderString(f).contains(QLatin1String("sign_date")));
        QVERIFY(!orderString(f).contains(QLatin1String("app_id")));
    }

    // The complete fields are placeable; then each bad value is put in the subject alone and must
    // be refused.
    void valuesThatBreakTheStringAreRefused()
    {
        QVERIFY(isPlaceable(fullFields()));
        // Put between quotes, the first value would close the subject and add a total_fee="0.01"
        // pair of its own; the others carry a line break, a tab or a NUL.
        for (const QString &bad : {QStringLiteral("a\"&total_fee=\"0.01"), QStringLiteral("line\nbreak"),
                                   QStringLiteral("tab\there"), QStringLiteral("nul") + QChar(0)}) {
            Fields f = fullFields();
            f.subject = bad;
            QVERIFY2(!isPlaceable(f), qPrintable(bad));
        }
    }

    void signatureVerifiesWithThePublicKeyAndIsEscaped()
    {
        const QString text = orderString(fullFields());
        // The key is passed as Base64 PKCS#8 text made from m_a; an empty optional means no
        // signature.
        const std::optional<QString> sig = sign(text, pkcs8Base64(m_a));
        QVERIFY(sig);
        QVERIFY(verifies(m_a, text, *sig));
        QVERIFY(!verifies(m_b, text, *sig));
        // One appended space makes the signature fail, so it covers the whole text.
        QVERIFY(!verifies(m_a, text + QLatin1Char(' '), *sig));
        // One line, and none of Base64's "+", "/", "=" left bare.
        for (const QChar c : *sig)
            QVERIFY2(c.isLetterOrNumber() || c == QLatin1Char('%'), qPrintable(*sig));
        QVERIFY(sig->endsWith(QLatin1String("%3D")) || !sig->contains(QLatin1Char('=')));
        // Deterministic: the same input gives the same signature.
        QCOMPARE(sign(text, pkcs8Base64(m_a)), sig);
        // signedString appends sign and sign_type after the text and puts the signature in as
        // given: "x%2By" is not escaped a second time.
        QCOMPARE(signedString(QStringLiteral("a=\"1\""), QStringLiteral("x%2By")),
                 QStringLiteral("a=\"1\"&sign=\"x%2By\"&sign_type=\"RSA\""));
    }

    // Each key below must give no signature: nothing, text that is not Base64, the good key cut in
    // half, the good key with its first four characters replaced, the RSA key whose halves do not
    // match, and a P-256 EC key.
    void brokenKeysGiveNoSignature()
    {
        const QString text = orderString(fullFields());
        EVP_PKEY *mixed = mismatchedKey(m_a, m_b);
        QVERIFY(mixed);
        EVP_PKEY *ec = EVP_EC_gen("P-256");
        const QString good = pkcs8Base64(m_a);
        // good.mid(4) keeps the length, so only the start of the decoded key differs from the good
        // one.
        const QStringList broken{QString(), QStringLiteral("not base64 at all!"), good.left(good.size() / 2),
                                 QStringLiteral("AAAA") + good.mid(4), pkcs8Base64(mixed), pkcs8Base64(ec)};
        for (const QString &key : broken)
            QVERIFY2(!sign(text, key), qPrintable(key.left(20)));
        EVP_PKEY_free(mixed);
        EVP_PKEY_free(ec);
    }

    // Prices come as JSON strings, with or without thousands commas, or as JSON numbers;
    // expectedCents -1 means cents must refuse it. Up to 500000 cents the whole amount is due with
    // payment type 1; above that the due amount stays 500000 and the type is 20, so "5,000" gives
    // 500000 and type 1 while "5000.01" gives 500001 cents, 500000 due and type 20.
    void amountsAreExactToTheCent_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<qint64>("expectedCents"); // -1: no amount
        QTest::addColumn<qint64>("dueCents");
        QTest::addColumn<int>("paymentType");
        QTest::newRow("4999.50") << QJsonValue(QStringLiteral("4999.50")) << qint64(499950) << qint64(499950) << 1;
        QTest::newRow("5,000") << QJsonValue(QStringLiteral("5,000")) << qint64(500000) << qint64(500000) << 1;
        QTest::newRow("5000.01") << QJsonValue(QStringLiteral("5000.01")) << qint64(500001) << qint64(500000) << 20;
        QTest::newRow("5,001") << QJsonValue(QStringLiteral("5,001")) << qint64(500100) << qint64(500000) << 20;
        QTest::newRow("12,000.50") << QJsonValue(QStringLiteral("12,000.50")) << qint64(1200050) << qint64(500000)
                                   << 20;
        // One decimal counts as tenths: 1,234,567.8 is 123456780 cents.
        QTest::newRow("1,234,567.8") << QJsonValue(QStringLiteral("1,234,567.8")) << qint64(123456780)
                                     << qint64(500000) << 20;
        QTest::newRow("number 2999") << QJsonValue(2999) << qint64(299900) << qint64(299900) << 1;
        QTest::newRow("number 4999.5") << QJsonValue(4999.5) << qint64(499950) << qint64(499950) << 1;
        // For refused prices dueFor is never called, so the last two columns of these rows are not
        // read.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(-1) << qint64(0) << 0;
        QTest::newRow("empty") << QJsonValue(QString()) << qint64(-1) << qint64(0) << 0;
        // A third decimal is refused, not rounded: 1.005 gives nothing.
        QTest::newRow("three decimals") << QJsonValue(QStringLiteral("1.005")) << qint64(-1) << qint64(0) << 0;
        QTest::newRow("negative") << QJsonValue(QStringLiteral("-5")) << qint64(-1) << qint64(0) << 0;
        QTest::newRow("letters") << QJsonValue(QStringLiteral("12a")) << qint64(-1) << qint64(0) << 0;
    }
    void amountsAreExactToTheCent()
    {
        QFETCH(QJsonValue, price);
        QFETCH(qint64, expectedCents);
        QFETCH(qint64, dueCents);
        QFETCH(int, paymentType);
        const std::optional<qint64> c = VQMoney::cents(price);
        QCOMPARE(c.value_or(-1), expectedCents);
        if (c) {
            QCOMPARE(dueFor(*c).cents, dueCents);
            QCOMPARE(dueFor(*c).paymentType, paymentType);
        }
    }

    // Cents are written as yuan with exactly two decimals: 5 gives 0.05, with the leading zero and
    // padding.
    void feesAreWrittenWithTwoDecimals()
    {
        QCOMPARE(yuanText(499950), QStringLiteral("4999.50"));
        QCOMPARE(yuanText(500000), QStringLiteral("5000.00"));
        QCOMPARE(yuanText(5), QStringLiteral("0.05"));
    }

private:
    EVP_PKEY *m_a = nullptr;
    EVP_PKEY *m_b = nullptr;
};

QTEST_GUILESS_MAIN(TestWalletOrder)
#include "tst_walletorder.moc"
