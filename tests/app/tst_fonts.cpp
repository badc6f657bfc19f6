// Every font family the application names is drawn in one face on every machine scripts/deps
// set up: a family left to whatever else happens to be installed (Helvetica was Nimbus Sans on
// one machine, DejaVu Sans Bold on another) makes the same screen look different. The families
// are read from the sources and the demo server's pages (a style's font-family, setFamily and
// setFamilies, QFont("...")); the first family of each list is looked up below with the face
// it must be drawn in, and the others are only its fallbacks.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

namespace {

// The face each family is drawn in, and the package that brings it.
const QHash<QString, QString> kFaces = {
    {QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans")},              // fonts-urw-base35
    {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK SC")}, // fonts-noto-cjk
};
// Where the application names no family: what the platform gives (fonts-dejavu-core).
const QString kDefaultFace = QStringLiteral("DejaVu Sans");

struct Named
{
    QString where;
    QStringList families;
};

// The family lists written in a text: a style's font-family value, the string literals of a
// setFamily or setFamilies call, or a QFont made with a family.
QList<Named> familiesIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression style(QStringLiteral(R"(font-family\s*:\s*((?:\\?"[^"\\]*\\?"|[^;}"\\])+))"));
    static const QRegularExpression call(QStringLiteral(R"((?:setFamil(?:y|ies)\s*\(|\bQFont(?:\s+\w+)?\s*[({])([^;]*))"));
    static const QRegularExpression literal(QStringLiteral(R"re("([^"]+)")re"));
    QList<Named> found;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(i + 1);
        for (auto m = style.globalMatch(lines.at(i)); m.hasNext();) {
            QStringList families;
            for (QString f : m.next().captured(1).split(QLatin1Char(',')))
                families << f.remove(QRegularExpression(QStringLiteral(R"(\\?["'])"))).trimmed();
            found.append({where, families});
        }
        for (auto m = call.globalMatch(lines.at(i)); m.hasNext();) {
            QStringList families;
            for (auto l = literal.globalMatch(m.next().captured(1)); l.hasNext();)
                families << l.next().captured(1);
            if (!families.isEmpty())
                found.append({where, families});
        }
    }
    return found;
}

QList<Named> namedFamilies()
{
    QList<Named> found;
    for (const char *dir : {VQ_SOURCE_DIR "/src", VQ_SOURCE_DIR "/server/demo"}) {
        QDirIterator it(QString::fromUtf8(dir), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found += familiesIn(it.next());
    }
    return found;
}

// The faces a text is drawn in with this font, as a layout picks them ("Bold" after a face
// of that weight).
QStringList facesOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun &run : layout.glyphRuns())
        faces << run.rawFont().familyName() + (run.rawFont().weight() >= QFont::Bold ? QStringLiteral(" Bold") : QString());
    faces.removeDuplicates();
    return faces;
}
} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The amount on the experience confirmation ("RMB5,998", Helvetica, bold) among them.
    void everyNamedFamilyHasItsFace()
    {
        const QList<Named> named = namedFamilies();
        QVERIFY2(!named.isEmpty(), "no family found in the sources");
        for (const Named &n : named) {
            const QString first = n.families.first();
            QVERIFY2(kFaces.contains(first), qPrintable(QStringLiteral("%1 names %2: give it a face here, and to scripts/deps the package that brings it")
                                                            .arg(n.where, first)));
            for (bool bold : {false, true}) {
                QFont font;
                font.setFamilies(n.families);
                font.setPixelSize(16);
                font.setBold(bold);
                const QString face = kFaces.value(first) + (bold ? QStringLiteral(" Bold") : QString());
                const QStringList faces = facesOf(QStringLiteral("RMB5,998"), font);
                QVERIFY2(faces == QStringList{face}, qPrintable(QStringLiteral("%1 names %2: drawn in %3, not %4; is its package installed?")
                                                                    .arg(n.where, first, faces.join(QLatin1String(", ")), face)));
            }
        }
    }

    void unnamedTextHasTheDefaultFace()
    {
        QCOMPARE(facesOf(QStringLiteral("RMB5,998"), QFont()), QStringList{kDefaultFace});
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
