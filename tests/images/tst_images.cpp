/*
 * Checks that the pictures the sources ask for are in the resource package and that each packaged
 * file decodes. initTestCase scans the source folder once into scan, which each later test reads.
 * A data-driven test feeds short snippets to scanImageNames to pin down what counts as a literal
 * name, a computed call, or neither. Computed calls are matched by file name and argument text
 * against kComputedNames; the listed names join the literal ones before each is looked up with
 * platform::hasImageNamed, and the table itself is checked against the code in both directions.
 */
#include "ImageNames.h"
#include "Images.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <vector>

// Every picture the code asks for by name must be in the package: a missing one shows as a
// grey box. The names are read from the sources; a name the code computes at run time
// cannot be read, so each such call is listed below with the names it can take.

namespace {

// A call that asks for a picture by a computed name: the file, the argument as written
// (spaces removed), and the names it can take. No names: the call passes on a name its
// own callers give, and those callers are checked.
struct ComputedName
{
    // Compared with ImageCall::file, the file name without its folder.
    const char *file;
    // Compared with ImageCall::argument, so it must be written with all spaces removed.
    const char *argument;
    // May be empty; the names are also checked to be written somewhere in the code's literals.
    std::vector<const char *> names;
};

// Keyed by the pair of file and argument: one entry covers every call in that file written with
// the same argument text, and the same text in another file needs its own entry.
const QList<ComputedName> kComputedNames = {
    {"ImageLoader.cpp", "placeholderName", {}},
    {"VQHomePageViewController.cpp", "key(info->placeholder)",
     {"planeCharter", "tejiahangduan", "planeHosting", "hourCard", "planeTrading", "timeShareing", "wanrentiyan",
      "twentyYear", "mivora", "Lumora_icon", "icon -sailing"}},
    {"VQHomePageViewController.cpp", "key(t.placeholder)",
     {"planeCharter", "tejiahangduan", "planeHosting", "hourCard", "planeTrading", "timeShareing", "wanrentiyan",
      "Lumora_icon"}},
    {"VQQiDongYeViewController.cpp", "packageName", {"mivora", "twentyYear"}},
    {"VQProductDetailsController.cpp", "kPlaceholder", {"noImage.png"}},
    {"VQCommodityCell.cpp", "kPlaceholder", {"noImage.png"}},
    {"VQShoppingCartCell.cpp", "kPlaceholder", {"icon-splbDefault.png"}},
    {"VQMallHomeViewController.cpp", "kBannerPlaceholder", {"baners.png"}},
    {"VQMallHomeViewController.cpp", "picture", {"mallSailing", "mallModel", "mallHelicopter", "mallTransfer"}},
    {"VQAvatarImage.cpp", "kPlaceholderName", {"unLoginHeander"}},
    {"VQPersonalViewController.cpp", "e.value(kImage).toString()",
     {"myOrder", "careLegs", "message", "myJifen", "myCoupons", "set"}},
    {"VQCouponCardCell.cpp", "image", {"couponCellBackground", "couponCellBackground_b"}},
    {"VQBuyOverBottomView.cpp", "QLatin1String(kShortcuts[i].picture)",
     {"buyOverBack.png", "buyOverOeder.png", "planeCharter.png", "tejiahangduan.png", "hourCard.png",
      "timeShareing.png", "planeHosting.png", "planeTrading.png"}},
    // The rows of the purchase-enquiry, hosting and special-price leg forms.
    {"VQFormRows.cpp", "QString::fromLatin1(picture)",
     {"formCompany", "formDate", "formPlane", "formEmail", "legContactName", "legContactPhone", "legSeats",
      "legRemark"}},
    {"VQProductListKit.cpp", "picture", {"noHourCards", "noTimeShares", "noPlanes", "noExperience"}},
    {"VQViewLargerController.cpp", "kPlaceholder", {"LOGO-new-43.png"}},
    {"VQShareDoodleImageViewController.cpp", "VQShareDoodleImageViewController::stickerImageName(tag)",
     {"shareOverlayQuillo", "shareOverlayWaku", "shareOverlayYouq", "shareOverlayLogo"}},
    {"VQShareDoodleImageViewController.cpp", "name",
     {"shareOverlayQuillo", "shareOverlayWaku", "shareOverlayYouq", "shareOverlayLogo"}},
    {"VQShareDoodleImageViewController.cpp", "pp", {"pencel_p", "pencel_n"}},
    {"VQShareDoodleImageViewController.cpp", "earse", {"tietu_n", "tietu_p"}},
    {"VQMyOrderCell.cpp", "name",
     {"baojidingdanbei_a.png", "baojidingdanbei_b.png", "qitadingdanbei_a.png", "qitadingdanbei_b.png"}},
    {"VQPictureCarousel.cpp", "placeholder", {"noImage.png", "LOGO-new-43.png"}},
    {"VQCharterPlaneCell.cpp", "name", {"legArrow", "legTime", "legPeople", "addLeg", "returnLeg"}},
    {"VQPlaneContrastCells.cpp", "picture", {"contrastDelete", "contrastAdd"}},
};

// A linear search returning a pointer into kComputedNames; that pointer's identity is what
// everyComputedNameIsListed uses to tell which entries were matched.
const ComputedName *listed(const ImageCall &call)
{
    for (const ComputedName &c : kComputedNames) {
        if (call.file == QLatin1String(c.file) && call.argument == QLatin1String(c.argument))
            return &c;
    }
    return nullptr;
}
} // namespace

class TestImages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The folder comes from the build as VQ_SOURCE_DIR; the result is shared by every test
        // below.
        scan = scanImageNamesIn(QStringLiteral(VQ_SOURCE_DIR));
        // More than ten literal names, as a guard against scanning a wrong or empty folder and
        // passing with nothing to check.
        QVERIFY2(scan.names.size() > 10, "the sources were not found or not read");
    }

    // The reader finds names in the forms the code writes them, and tells computed names apart.
    void scannerReadsTheFormsOfTheCode_data()
    {
        // Each row gives a snippet, the literal names expected (sorted) and the computed arguments
        // expected in the order found.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("computed");
        const auto row = [](const char *tag, const char *source, std::initializer_list<const char *> names,
                            std::initializer_list<const char *> computed) {
            QStringList n, c;
            for (const char *x : names)
                n.append(QString::fromUtf8(x));
            for (const char *x : computed)
                c.append(QString::fromUtf8(x));
            QTest::newRow(tag) << QString::fromUtf8(source) << n << c;
        };
        row("literal", "x->setIcon(platform::imageNamed(QStringLiteral(\"backs\")));", {"backs"}, {});
        // The size argument is ignored, and spaces inside and around the wrapper are trimmed.
        row("size and spaces", "imageNamed(  QLatin1String( \"a.png\" ) ,\n QSize(2, 2))", {"a.png"}, {});
        row("has", "if (platform::hasImageNamed(QStringLiteral(\"log.png\"))) {}", {"log.png"}, {});
        // No call here: the name comes from the ":/images/" path inside the literal.
        row("style sheet", "s(QStringLiteral(\"QPushButton:checked{image:url(:/images/tick.png);}\"));", {"tick.png"}, {});
        // The third argument of setImage is the one read.
        row("loader placeholder",
            "platform::ImageLoader::instance().setImage(label, url, QStringLiteral(\"noImage.png\"));", {"noImage.png"}, {});
        // The argument is recorded with its spaces removed, and nothing is added to the names.
        row("computed", "imageNamed(names[i].toString(), QSize(1, 1));", {}, {"names[i].toString()"});
        // Both branches are taken; the expected list is sorted, so "star" comes before "star_h".
        row("either of two", "imageNamed(on ? QStringLiteral(\"star_h\") : QStringLiteral(\"star\"));", {"star", "star_h"}, {});
        // isParameter rejects the declaration's first argument, so it is neither a name nor a
        // computed call.
        row("declaration", "QPixmap imageNamed(const QString &name, const QSize &size = QSize(44, 44));", {}, {});
        row("commented out", "// imageNamed(QStringLiteral(\"old\"))\n/* imageNamed(x) */", {}, {});
        // The "//" inside the string does not start a comment, so the call after it is still seen.
        row("address in a string", "QUrl(QStringLiteral(\"http://a/b\")); imageNamed(QStringLiteral(\"c\"));", {"c"}, {});
    }
    void scannerReadsTheFormsOfTheCode()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, names);
        QFETCH(QStringList, computed);
        const ImageNameScan s = scanImageNames(QStringLiteral("x.cpp"), source);
        // A set's order is not fixed, so the names are sorted before comparing.
        QStringList found = s.names.values();
        found.sort();
        QCOMPARE(found, names);
        QStringList calls;
        for (const ImageCall &c : s.computed)
            calls.append(c.argument);
        QCOMPARE(calls, computed);
    }

    void everyNameTheCodeAsksForIsPackaged()
    {
        // Literal names and every listed computed name are checked alike, so a listed name with no
        // picture fails here too.
        QSet<QString> names = scan.names;
        for (const ComputedName &c : kComputedNames)
            for (const char *name : c.names)
                names.insert(QString::fromUtf8(name));
        QStringList missing;
        for (const QString &name : names) {
            if (!platform::hasImageNamed(name))
                missing.append(name);
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no picture in resources/images for: ")
                                               + missing.join(QStringLiteral(", "))));
    }

    // A computed name must be listed above with the names it can take, and the list must
    // still match the code.
    void everyComputedNameIsListed()
    {
        QStringList unlisted;
        // Pointers into kComputedNames for the entries that matched at least one scanned call.
        QSet<const ComputedName *> used;
        for (const ImageCall &call : scan.computed) {
            if (const ComputedName *c = listed(call))
                used.insert(c);
            else
                unlisted.append(QStringLiteral("%1:%2 %3").arg(call.file).arg(call.line).arg(call.argument));
        }
        // Each unlisted call is also logged on its own line, with file and line, to find it in the
        // output.
        for (const QString &call : unlisted)
            qWarning("computed picture name, not listed: %s", qPrintable(call));
        QVERIFY2(unlisted.isEmpty(),
                 qPrintable(QStringLiteral("pictures asked for by a computed name; list the names each can take "
                                           "in kComputedNames of tests/images/tst_images.cpp: ")
                            + unlisted.join(QStringLiteral("; "))));
        for (const ComputedName &c : kComputedNames) {
            // An entry that matched no call no longer describes the code and must be removed or
            // updated.
            QVERIFY2(used.contains(&c), qPrintable(QStringLiteral("no longer in the code: %1 %2")
                                                       .arg(QLatin1String(c.file), QLatin1String(c.argument))));
            // A listed name must be a literal of the code or begin with one, so a name mistyped in
            // the table fails.
            for (const char *name : c.names)
                QVERIFY2(writtenInCode(QString::fromUtf8(name)),
                         qPrintable(QStringLiteral("%1 is listed for %2 but the code never writes it")
                                        .arg(QString::fromUtf8(name), QLatin1String(c.file))));
        }
    }

    // Every packaged picture decodes: a broken file would show as the grey box as well.
    void everyPackagedPictureDecodes()
    {
        // Only files directly under :/images are read; subfolders are not walked.
        QDirIterator it(QStringLiteral(":/images"), QDir::Files);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            QImageReader reader(path);
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
            ++count;
        }
        // Guards against an empty or missing resource folder passing with nothing decoded.
        QVERIFY(count > 0);
    }

private:
    // The name is a literal of the code, or is put together from one ("base" + "_a.png").
    bool writtenInCode(const QString &name) const
    {
        // An exact literal is enough.
        if (scan.strings.contains(name))
            return true;
        // Otherwise the name may be built from a literal: "base_a.png" passes if "base" is a
        // literal. The four-character floor keeps very short literals from matching nearly any
        // name.
        return std::any_of(scan.strings.begin(), scan.strings.end(),
                           [&](const QString &s) { return s.size() >= 4 && name.startsWith(s); });
    }
    // Filled once in initTestCase and only read afterwards.
    ImageNameScan scan;
};

QTEST_MAIN(TestImages)
#include "tst_images.moc"
