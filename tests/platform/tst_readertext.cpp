/*
 * Builds a text-holding widget of one of five kinds and queries its accessible text interface for
 * the piece before, at and after an offset, for each boundary. The first test checks every answer
 * for consistency: either nothing with negative offsets, or a slice of the offered text within its
 * bounds that never shows a password. The second test checks the exact pieces a person would
 * expect for chosen texts and offsets.
 */
#include "TestEnv.h"

#include "Accessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

using vqtest::TestEnv;

// A reader asks a text for the character, word, sentence, line or paragraph at, before or after
// any offset as a person moves through it (Ctrl+Left and Ctrl+Right ask for the word at the
// caret, which is at the end after typing). Every text the application offers answers each
// question at once: a question that never returns stops the window answering for good.
namespace {

// Pairs a boundary with the name used in failure messages.
struct Question
{
    QAccessible::TextBoundaryType boundary;
    const char *name;
};
const Question kBoundaries[] = {
    {QAccessible::CharBoundary, "character"}, {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::LineBoundary, "line"},
    {QAccessible::ParagraphBoundary, "paragraph"}, {QAccessible::NoBoundary, "whole"},
};

// Chooser is a QLineEdit passed to readAsChooser; HintedBox is a QPlainTextEdit given a hint
// through setHintShowing.
enum class Kind { Line, Password, Chooser, HintedBox, Box };

// A widget of the kind holding text, and what a reader is offered of it (a password its mask).
struct Reading
{
    // Deleted when the Reading goes out of scope, so each data row starts from a fresh widget.
    std::unique_ptr<QWidget> widget;
    // What the text interface must return as the whole text: the mask for a password, otherwise
    // the text itself.
    QString offered;
};

Reading make(Kind kind, const QString &text, QWidget *parent)
{
    Reading r;
    switch (kind) {
    case Kind::Line:
    case Kind::Password:
    case Kind::Chooser: {
        auto *line = new QLineEdit(parent);
        if (kind == Kind::Password)
            line->setEchoMode(QLineEdit::Password);
        if (kind == Kind::Chooser)
            platform::readAsChooser(line);
        line->setText(text);
        // Moves the caret to the end without selecting, so caret-based questions start where
        // typing would leave them.
        line->end(false); // the caret at the end, as after typing
        r.widget.reset(line);
        // displayText is the echoed mask, one mask character per character typed.
        r.offered = kind == Kind::Password ? QString(line->displayText()) : text;
        break;
    }
    case Kind::HintedBox:
    case Kind::Box: {
        auto *box = new QPlainTextEdit(parent);
        if (kind == Kind::HintedBox)
            platform::setHintShowing(box, QStringLiteral("请输入您的意见"), false);
        // The hint is set before the real text, and offered is the real text only, so the hint
        // must never show up in any answer.
        box->setPlainText(text);
        r.widget.reset(box);
        r.offered = text;
        break;
    }
    }
    r.widget->show();
    return r;
}

} // namespace

class TestReaderText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }

    void everyQuestionIsAnsweredAtOnce_data();
    void everyQuestionIsAnsweredAtOnce();
    void thePiecesAreTheOnesAPersonMeans_data();
    void thePiecesAreTheOnesAPersonMeans();

private:
    std::unique_ptr<TestEnv> env;
};

void TestReaderText::everyQuestionIsAnsweredAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char *, QString>> texts = {
        {"a number", QStringLiteral("13800138000")},
        {"punctuation only", QStringLiteral(".....")},
        {"empty", QString()},
        {"emoji", QStringLiteral("👍🏻✈️ ok 🇨🇳")},
        {"Chinese", QStringLiteral("北京首都国际机场。上海虹桥！")},
        {"mixed", QStringLiteral("王先生 13800138000, 建国门外大街1号。\nA座 2201...")},
        {"a password", QStringLiteral("demo1234")},
    };
    const QList<std::pair<const char *, Kind>> kinds = {
        {"line", Kind::Line}, {"password", Kind::Password}, {"chooser", Kind::Chooser},
        {"hinted box", Kind::HintedBox}, {"box", Kind::Box},
    };
    // 5 kinds × 7 texts gives 35 rows, named like "password, emoji".
    for (const auto &[kindName, kind] : kinds) {
        for (const auto &[textName, text] : texts)
            QTest::addRow("%s, %s", kindName, textName) << int(kind) << text;
    }
}

void TestReaderText::everyQuestionIsAnsweredAtOnce()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    const Reading r = make(Kind(kind), text, env->window());
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(r.widget.get());
    QVERIFY(read);
    QAccessibleTextInterface *texts = read->textInterface();
    QVERIFY(texts);
    QCOMPARE(texts->text(0, texts->characterCount()), r.offered);

    const int length = int(r.offered.size());
    using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *, int *) const;
    const std::pair<const char *, Ask> asks[] = {{"before", &QAccessibleTextInterface::textBeforeOffset},
                                                 {"at", &QAccessibleTextInterface::textAtOffset},
                                                 {"after", &QAccessibleTextInterface::textAfterOffset}};
    for (const Question &q : kBoundaries) {
        // Covers the start, the middle, the end, one past the end and two negative offsets. For
        // "....." (length 5) that is 0, 2, 5, 6, −1, −2; for the empty text it is 0, 0, 0, 1, −1,
        // −2.
        for (const int offset : {0, length / 2, length, length + 1, -1, -2}) {
            for (const auto &[askName, ask] : asks) {
                const QString where = QStringLiteral("%1 %2 offset %3").arg(QLatin1String(q.name), QLatin1String(askName)).arg(offset);
                // If the interface never writes the offsets, −7 sends the answer down the
                // "nothing" branch, which then requires an empty piece.
                int start = -7;
                int end = -7;
                const QString piece = (texts->*ask)(offset, q.boundary, &start, &end);
                // What is answered is the offered text between the offsets answered, or nothing.
                if (start < 0) {
                    QVERIFY2(piece.isEmpty() && end < 0, qPrintable(where));
                    continue;
                }
                QVERIFY2(start <= end && end <= length, qPrintable(where));
                QCOMPARE(piece, r.offered.mid(start, end - start));
                // The password row's characters must never appear; other texts given to the
                // password kind are checked only against the mask.
                if (Kind(kind) == Kind::Password)
                    QVERIFY2(!piece.contains(QLatin1String("demo")) && !piece.contains(QLatin1Char('1')), qPrintable(where));
                // The piece at an offset inside the text holds it.
                if (askName == std::string_view("at") && offset >= 0 && offset < length)
                    QVERIFY2(start <= offset && offset < end, qPrintable(where));
            }
        }
    }
}

void TestReaderText::thePiecesAreTheOnesAPersonMeans_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString number = QStringLiteral("13800138000");
    // Eight mask characters, one for each character of "demo1234".
    const QString mask = QString(8, QChar(0x25cf));
    QTest::newRow("the word at a number's end is the number")
        << int(Kind::Line) << number << int(QAccessible::WordBoundary) << 11 << number << QString() << QString();
    QTest::newRow("a password's word is its mask")
        << int(Kind::Password) << QStringLiteral("demo1234") << int(QAccessible::WordBoundary) << 0 << mask << QString() << QString();
    QTest::newRow("a password's character is a mask character")
        << int(Kind::Password) << QStringLiteral("demo1234") << int(QAccessible::CharBoundary) << 3 << QString(QChar(0x25cf))
        << QString(QChar(0x25cf)) << QString(QChar(0x25cf));
    QTest::newRow("punctuation is one piece")
        << int(Kind::Line) << QStringLiteral(".....") << int(QAccessible::WordBoundary) << 0 << QStringLiteral(".....") << QString()
        << QString();
    QTest::newRow("no character at the end, the last one before it")
        << int(Kind::Line) << number << int(QAccessible::CharBoundary) << 11 << QString() << QStringLiteral("0") << QString();
    QTest::newRow("words of a contact")
        << int(Kind::Line) << QStringLiteral("王先生 wang li") << int(QAccessible::WordBoundary) << 5 << QStringLiteral("wang")
        << QStringLiteral("王先生 ") << QStringLiteral(" ");
    QTest::newRow("an emoji is one character")
        << int(Kind::Line) << QStringLiteral("a👍🏻b") << int(QAccessible::CharBoundary) << 1 << QStringLiteral("👍🏻") << QStringLiteral("a")
        << QStringLiteral("b");
    QTest::newRow("lines of a box")
        << int(Kind::HintedBox) << QStringLiteral("第一行\n第二行\n第三行") << int(QAccessible::LineBoundary) << 5
        << QStringLiteral("第二行\n") << QStringLiteral("第一行\n") << QStringLiteral("第三行");
    QTest::newRow("a chooser's sentence")
        << int(Kind::Chooser) << QStringLiteral("北京，北京首都国际机场") << int(QAccessible::SentenceBoundary) << -1
        << QStringLiteral("北京，北京首都国际机场") << QString() << QString();
}

void TestReaderText::thePiecesAreTheOnesAPersonMeans()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, boundary);
    QFETCH(int, offset);
    QFETCH(QString, at);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const Reading r = make(Kind(kind), text, env->window());
    QAccessibleTextInterface *texts = QAccessible::queryAccessibleInterface(r.widget.get())->textInterface();
    const auto type = QAccessible::TextBoundaryType(boundary);
    // start and end are reused across the three calls and never checked here; only the pieces are
    // compared.
    int start = 0;
    int end = 0;
    QCOMPARE(texts->textAtOffset(offset, type, &start, &end), at);
    QCOMPARE(texts->textBeforeOffset(offset, type, &start, &end), before);
    QCOMPARE(texts->textAfterOffset(offset, type, &start, &end), after);
}

QTEST_MAIN(TestReaderText)
#include "tst_readertext.moc"
