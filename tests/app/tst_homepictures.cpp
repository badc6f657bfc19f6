/*
 * Checks that VQHomePageViewController::cachedPicture turns a picture saved in the documents
 * directory into a pixmap of the requested size. The helpers encode a one-colour image, write it
 * into the documents directory and read back the pixmap's middle pixel. Colours are compared
 * within a tolerance.
 */
#include "TestEnv.h"

#include "Paths.h"
#include "VQHomePageViewController.h"

#include <QBuffer>

namespace {
// Encodes a 16x16 image of one colour into memory, in the format Qt's image writer names, such as
// "PNG".
QByteArray encoded(QColor color, const char *format)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void writeDocument(const QString &name, const QByteArray &bytes)
{
    QFile f(platform::Paths::documentsDir() + QLatin1Char('/') + name);
    // QVERIFY here returns only from this helper on failure, so the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QColor centreOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    // Each channel may differ by up to 7, so JPEG's lossy colours still match.
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}
} // namespace

// The home page's saved pictures are decoded once per content and read afresh when a file changes.
class TestHomePictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    void savedPicturesOfEachKind_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << QByteArray("PNG");
        QTest::newRow("jpeg") << QByteArray("JPEG");
        // Every row writes to biao1.png, so JPEG and BMP content must be recognised by its bytes,
        // not by the name.
        QTest::newRow("bmp, found by looking") << QByteArray("BMP");
    }
    void savedPicturesOfEachKind()
    {
        QFETCH(QByteArray, format);
        writeDocument(QStringLiteral("biao1.png"), encoded(Qt::red, format.constData()));
        const QPixmap shown = VQHomePageViewController::cachedPicture(QStringLiteral("biao1.png"), QSize(64, 64));
        // The 16x16 picture comes back scaled to the requested 64x64.
        QCOMPARE(shown.size(), QSize(64, 64));
        QVERIFY(near(centreOf(shown), Qt::red));
    }

    void aReplacedFileIsReadAfresh()
    {
        const QString name = QStringLiteral("biao2.png");
        writeDocument(name, encoded(Qt::red, "PNG"));
        QVERIFY(near(centreOf(VQHomePageViewController::cachedPicture(name, QSize(64, 64))), Qt::red));
        writeDocument(name, encoded(Qt::blue, "PNG"));
        QVERIFY(near(centreOf(VQHomePageViewController::cachedPicture(name, QSize(64, 64))), Qt::blue));
        // Unreadable content, and then a removed file, both give a null pixmap rather than the
        // last good picture.
        writeDocument(name, "no longer a picture");
        QVERIFY(VQHomePageViewController::cachedPicture(name, QSize(64, 64)).isNull());
        QFile::remove(platform::Paths::documentsDir() + QLatin1Char('/') + name);
        QVERIFY(VQHomePageViewController::cachedPicture(name, QSize(64, 64)).isNull());
        // The same content again, after all that, is still shown right.
        writeDocument(name, encoded(Qt::red, "PNG"));
        QVERIFY(near(centreOf(VQHomePageViewController::cachedPicture(name, QSize(64, 64))), Qt::red));
    }

private:
    std::unique_ptr<vqtest::TestEnv> env;
};

QTEST_MAIN(TestHomePictures)
#include "tst_homepictures.moc"
