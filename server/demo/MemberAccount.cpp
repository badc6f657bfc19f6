// member/*: registration, login and logout, and the member's profile.
#include "DemoCatalog.h"
#include "DemoDb.h"
#include "DemoOrders.h"
#include "DemoRouter.h"
#include "DemoService.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vqdemo {

namespace {

// Limit on the avatar's base64 text: 2 × 1024 × 1024 = 2,097,152 characters. That decodes to at
// most about 1.5 MiB of image bytes.
constexpr int kMaxAvatarBase64 = 2 * 1024 * 1024;

// Each random byte becomes two hex digits. The 16-byte salt is 32 characters long and the 24-byte
// login token is 48.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// Salted and stretched; the demo never keeps a password as given.
QString passwordHash(const QString& salt, const QString& password)
{
    QByteArray h = (salt + password).toUtf8();
    // Runs 5000 SHA-256 rounds, each hashing the previous digest with the salt appended again. The
    // final 32-byte digest is stored as 64 hex characters.
    for (int i = 0; i < 5000; ++i)
        h = QCryptographicHash::hash(h + salt.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(h.toHex());
}

bool passwordMatches(Db& db, qint64 memberId, const QString& password)
{
    const auto r = db.row("SELECT pwd_salt, pwd_hash FROM members WHERE id = ?1", {memberId});
    // Returns false when the member row is missing. Otherwise it recomputes the hash with the
    // stored salt and compares it to the stored hash.
    return r && passwordHash(r->at(0).toString(), password) == r->at(1).toString();
}

void setPassword(Db& db, qint64 memberId, const QString& password)
{
    // A fresh salt is made on every change, so setting the same password again still stores a
    // different hash.
    const QString salt = randomHex(16);
    db.exec("UPDATE members SET pwd_salt = ?1, pwd_hash = ?2 WHERE id = ?3",
            {salt, passwordHash(salt, password), memberId});
}

qint64 memberByPhone(Db& db, const QString& phone)
{
    // Callers read 0 as "no member with this phone".
    return db.scalar("SELECT id FROM members WHERE cell_phone = ?1", {phone});
}

QJsonValue textOrNull(const QVariant& v)
{
    // Empty text is also turned into JSON null here, so profile fields that were never set read as
    // null.
    return v.isNull() || v.toString().isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toString());
}

bool codeAccepted(const Call& c)
{
    // The same fixed code from DemoService is accepted for every phone number. Nothing is recorded
    // when a code is "sent".
    return c.text(QStringLiteral("validateCode")) == QLatin1String(DemoService::smsCode);
}

Reply checkRegister(Call& c)
{
    const QString phone = c.text(QStringLiteral("cellPhone"));
    if (!isMobile(phone))
        return fail(QStringLiteral("请输入正确的手机号码"));
    // The reply is true when the number already belongs to a member. A malformed number fails
    // instead of answering false.
    return ok(memberByPhone(c.db, phone) != 0);
}

Reply sendCode(Call& c)
{
    if (!isMobile(c.text(QStringLiteral("cellPhone"))))
        return fail(QStringLiteral("请输入正确的手机号码"));
    // No SMS leaves the demo; the reply says which code it accepts.
    return ok(QStringLiteral("演示环境不发送短信，验证码为%1").arg(QLatin1String(DemoService::smsCode)));
}

Reply registerMember(Call& c)
{
    const QString phone = c.text(QStringLiteral("cellPhone"));
    // The password is read from the raw body rather than through c.text, unlike the other fields.
    const QString password = c.body.value(QStringLiteral("password")).toString();
    // Checks run in this order: phone format, code, password length, then duplicate phone. The
    // first failure decides the message.
    if (!isMobile(phone))
        return fail(QStringLiteral("请输入正确的手机号码"));
    if (!codeAccepted(c))
        return fail(QStringLiteral("验证码错误"));
    // The length is counted in UTF-16 units, so 6 characters is the minimum.
    if (password.size() < 6)
        return fail(QStringLiteral("密码长度不能少于6位"));
    if (memberByPhone(c.db, phone) != 0)
        return fail(QStringLiteral("该手机号已注册，请直接登录"));
    // The name and email are passed empty, so createMember stores them as NULL. The reply data is
    // the new member id.
    const qint64 id = createMember(c.db, phone, password, QString(), QString(), c.today, c.nowText());
    return ok(id);
}

Reply login(Call& c)
{
    const QString phone = c.text(QStringLiteral("loginId"));
    const QString password = c.body.value(QStringLiteral("password")).toString();
    const qint64 id = memberByPhone(c.db, phone);
    // An unknown phone and a wrong password give the same message.
    if (id == 0 || !passwordMatches(c.db, id, password))
        return fail(QStringLiteral("手机号或密码错误"));
    // Each login adds its own token row, so several sessions of one account can be active at once.
    const QString token = randomHex(24);
    c.db.exec("INSERT INTO tokens(token, member_id, created) VALUES (?1, ?2, ?3)", {token, id, c.nowText()});
    // This row exists because memberByPhone has just found the id.
    const auto m = c.db.row("SELECT name, email, cell_phone FROM members WHERE id = ?1", {id});
    return ok(QJsonObject{{QStringLiteral("accessToken"), token},
                          {QStringLiteral("name"), textOrNull(m->at(0))},
                          {QStringLiteral("email"), textOrNull(m->at(1))},
                          {QStringLiteral("cellPhone"), m->at(2).toString()}});
}

Reply logout(Call& c)
{
    // Only the token named in the request is removed. The member's other sessions stay valid.
    c.db.exec("DELETE FROM tokens WHERE token = ?1", {c.text(QStringLiteral("accessToken"))});
    return ok();
}

Reply overview(Call& c)
{
    // The route requires a member, so c.memberId names an existing row.
    const auto m = c.db.row("SELECT name, img_code FROM members WHERE id = ?1", {c.memberId});
    // Dates are compared as ISO yyyy-MM-dd text, whose string order matches date order.
    const QString today = c.today.toString(Qt::ISODate);
    return ok(QJsonObject{
        {QStringLiteral("memberName"), textOrNull(m->at(0))},
        {QStringLiteral("imgCode"), textOrNull(m->at(1))},
        {QStringLiteral("orderCount"), orders::countFor(c.db, c.memberId)},
        {QStringLiteral("careLegsCount"), c.db.scalar("SELECT COUNT(*) FROM care_legs WHERE member_id = ?1", {c.memberId})},
        {QStringLiteral("messageCount"), c.db.scalar("SELECT COUNT(*) FROM messages WHERE member_id = ?1", {c.memberId})},
        {QStringLiteral("integralCount"),
         c.db.scalar("SELECT COALESCE(SUM(integral), 0) FROM points WHERE member_id = ?1", {c.memberId})},
        {QStringLiteral("couponCount"),
         c.db.scalar("SELECT COUNT(*) FROM coupons WHERE member_id = ?1 AND use_state <> 20 AND exp_date >= ?2",
                     {c.memberId, today})},
    });
}

Reply basicInfo(Call& c)
{
    const auto m = c.db.row("SELECT img_code, name, cell_phone, email FROM members WHERE id = ?1", {c.memberId});
    // The phone number is always returned as text, while the other fields may be null.
    return ok(QJsonObject{{QStringLiteral("imgCode"), textOrNull(m->at(0))},
                          {QStringLiteral("name"), textOrNull(m->at(1))},
                          {QStringLiteral("cellPhone"), m->at(2).toString()},
                          {QStringLiteral("email"), textOrNull(m->at(3))}});
}

Reply updateBasic(Call& c)
{
    const qint64 type = c.integer(QStringLiteral("type"));
    // The types are: 1 avatar, 2 name, 3 phone, 4 email, 5 password change, 6 password reset.
    if (type < 1 || type > 6)
        return fail(QStringLiteral("修改类型不正确"));
    // The route allows calls without a session, so c.memberId may be 0. Only the reset works then;
    // every other type fails with code 501.
    if (type != 6 && c.memberId == 0)
        return fail(QStringLiteral("登录失效"), 501);

    switch (type) {
    case 1: {
        const QString img = c.text(QStringLiteral("imgCode"));
        // The length is checked before decoding. Decoding aborts on the first invalid base64
        // character, so any malformed text and empty input are both refused.
        if (img.isEmpty() || img.size() > kMaxAvatarBase64
            || QByteArray::fromBase64Encoding(img.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).decodingStatus
                != QByteArray::Base64DecodingStatus::Ok)
            return fail(QStringLiteral("头像图片无效"));
        c.db.exec("UPDATE members SET img_code = ?1 WHERE id = ?2", {img, c.memberId});
        return ok();
    }
    case 2: {
        const QString name = c.text(QStringLiteral("name"));
        // The name must be 1 to 16 UTF-16 units long.
        if (name.isEmpty() || name.size() > 16)
            return fail(QStringLiteral("姓名应为1到16个字"));
        c.db.exec("UPDATE members SET name = ?1 WHERE id = ?2", {name, c.memberId});
        return ok();
    }
    case 3: {
        const QString phone = c.text(QStringLiteral("cellPhone"));
        if (!isMobile(phone))
            return fail(QStringLiteral("请输入正确的手机号码"));
        if (!codeAccepted(c))
            return fail(QStringLiteral("验证码错误"));
        const qint64 owner = memberByPhone(c.db, phone);
        // Re-sending the member's own number passes. A number held by another member is refused.
        if (owner != 0 && owner != c.memberId)
            return fail(QStringLiteral("该手机号已被其他账号使用"));
        c.db.exec("UPDATE members SET cell_phone = ?1 WHERE id = ?2", {phone, c.memberId});
        return ok();
    }
    case 4: {
        const QString email = c.text(QStringLiteral("email"));
        if (!isEmail(email))
            return fail(QStringLiteral("请输入正确的邮箱地址"));
        c.db.exec("UPDATE members SET email = ?1 WHERE id = ?2", {email, c.memberId});
        return ok();
    }
    case 5: {
        const QString pwd = c.body.value(QStringLiteral("pwd")).toString();
        // The old password is checked before the new password's length.
        if (!passwordMatches(c.db, c.memberId, c.body.value(QStringLiteral("oldPwd")).toString()))
            return fail(QStringLiteral("原密码错误"));
        if (pwd.size() < 6)
            return fail(QStringLiteral("密码长度不能少于6位"));
        setPassword(c.db, c.memberId, pwd);
        return ok();
    }
    default: {
        // Type 6: the account is found by phone and proven only by the SMS code. No session or old
        // password is needed.
        const QString phone = c.text(QStringLiteral("cellPhone"));
        const QString pwd = c.body.value(QStringLiteral("pwd")).toString();
        const qint64 id = memberByPhone(c.db, phone);
        if (id == 0)
            return fail(QStringLiteral("该手机号尚未注册"));
        if (!codeAccepted(c))
            return fail(QStringLiteral("验证码错误"));
        if (pwd.size() < 6)
            return fail(QStringLiteral("密码长度不能少于6位"));
        // The new password and the token deletion are done in one transaction.
        c.db.transaction([&] {
            setPassword(c.db, id, pwd);
            // A reset ends every session of the account.
            c.db.exec("DELETE FROM tokens WHERE member_id = ?1", {id});
        });
        return ok();
    }
    }
}

} // namespace

qint64 createMember(Db& db, const QString& phone, const QString& password, const QString& name, const QString& email,
                    const QDate& today, const QString& now)
{
    qint64 id = 0;
    // All inserts for a new member are done in one transaction.
    db.transaction([&] {
        // The member row is inserted with an empty salt and hash. setPassword fills them next,
        // once the row's id is known.
        id = db.insert("INSERT INTO members(cell_phone, pwd_salt, pwd_hash, name, email, img_code, created)"
                       " VALUES (?1, '', '', ?2, ?3, NULL, ?4)",
                       {phone, name.isEmpty() ? DbValue(nullptr) : DbValue(name),
                        email.isEmpty() ? DbValue(nullptr) : DbValue(email), now});
        setPassword(db, id, password);
        // The welcome coupon gives ¥3,000 off orders of at least ¥50,000. It is valid from today
        // for 180 days, with use_state 10 (unused) and coupon_type 1. The amounts are stored as
        // text.
        db.exec("INSERT INTO coupons(member_id, name, eff_date, exp_date, use_state, discount_rate, discount_amount,"
                " min_use_amount, unit_code, coupon_type) VALUES (?1, ?2, ?3, ?4, 10, NULL, ?5, ?6, ?7, 1)",
                {id, QStringLiteral("新会员包机礼券"), today.toString(Qt::ISODate),
                 today.addDays(180).toString(Qt::ISODate), QStringLiteral("3,000"), QStringLiteral("50,000"),
                 QStringLiteral("¥")});
        // 500 welcome points are stored as a positive row, so the new balance is 500.
        db.exec("INSERT INTO points(member_id, remark, integral, integral_date) VALUES (?1, ?2, 500, ?3)",
                {id, QStringLiteral("新会员注册奖励"), now});
        // Only the first 16 characters of now are kept as the message's publish date.
        db.exec("INSERT INTO messages(member_id, content, publish_date) VALUES (?1, ?2, ?3)",
                {id,
                 QStringLiteral("欢迎加入！新会员包机礼券与 500 积分已放入您的账户，祝您旅途愉快。"),
                 now.left(16)});
    });
    // Holds the id assigned inside the transaction.
    return id;
}

void addMemberAccount(Router& r)
{
    // Registration, the code request and login are Public. Everything that acts on an account
    // needs a member, apart from update_member_basic.
    r.add(QStringLiteral("member/check_register"), Access::Public, checkRegister);
    r.add(QStringLiteral("member/send_validatecode"), Access::Public, sendCode);
    r.add(QStringLiteral("member/register"), Access::Public, registerMember);
    r.add(QStringLiteral("member/login"), Access::Public, login);
    r.add(QStringLiteral("member/logout"), Access::Member, logout);
    r.add(QStringLiteral("member/query_member_overview"), Access::Member, overview);
    r.add(QStringLiteral("member/query_member_basic"), Access::Member, basicInfo);
    // Password reset by SMS code (type 6) works without a session.
    r.add(QStringLiteral("member/update_member_basic"), Access::OptionalMember, updateBasic);
}

} // namespace vqdemo
