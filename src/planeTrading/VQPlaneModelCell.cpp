/*
 * Builds and fills a table row for one aircraft model: a white bordered box that holds a grey
 * panel with the picture and the model name under it, and an optional rich-text description below
 * that panel. The static rowHeight gives the table the height of a record's row from the same
 * measurements initCell later applies, so the two must change together. The constructor builds the
 * fixed widgets once. initCell reads mdic, so mdic must be set before each call, and each call
 * replaces the picture label and its carousel.
 */
#include "VQPlaneModelCell.h"

#include "PlaneRecord.h"
#include "ProductRecord.h"
#include "Window.h"

namespace {
// Every width and position here derives from this window width.
constexpr int kW = platform::Window::kWidth;

// Only a string modelDesc counts, so a missing, null or non-string value lays the row out as if
// there were no description.
bool hasDesc(const QJsonObject &r)
{
    return r.value(QStringLiteral("modelDesc")).isString();
}
} // namespace

int VQPlaneModelCell::pictureHeight()
{
    // Integer arithmetic rounds down: a width of 375 gives 335 * 2 / 5 = 134.
    return (kW - 40) * 2 / 5;
}

int VQPlaneModelCell::rowHeight(const QJsonObject &record)
{
    const int P = pictureHeight();
    if (!hasDesc(record))
        return P + 60;
    // Measured with the same font and width, kW - 40, that initCell gives the label, so the row
    // fits the laid-out description.
    const int T = VQRichText::heightFor(record.value(QStringLiteral("modelDesc")).toString(),
                                        ProductRecord::descriptionFont(), kW - 40);
    // The description starts at P + 35 inside a box placed at y 5 and ends 20 px above the box's
    // bottom, so the box ends at P + T + 60; the extra 5 is the gap under it.
    return P + T + 65;
}

VQPlaneModelCell::VQPlaneModelCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPlaneModelCell"));
    const int P = pictureHeight();
    // This is the no-description height; the table sizes each row through rowHeight.
    resize(kW, P + 60);
    introduceView = new QWidget(this);
    introduceView->setObjectName(QStringLiteral("introduceView"));
    introduceView->setAttribute(Qt::WA_StyledBackground, true);
    introduceView->setStyleSheet(
        QStringLiteral("#introduceView{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}"));
    // Inset 10 px on each side and 5 px from the top.
    introduceView->setGeometry(10, 5, kW - 20, P + 50);
    modelView = new QWidget(introduceView);
    modelView->setObjectName(QStringLiteral("modelView"));
    modelView->setAttribute(Qt::WA_StyledBackground, true);
    modelView->setStyleSheet(
        QStringLiteral("#modelView{background:rgb(250,250,250);border:1px solid rgb(250,250,250);border-radius:5px;}"));
    // The panel is the picture's height plus 22 for the name line beneath it.
    modelView->setGeometry(10, 8, kW - 40, P + 22);
    modelNameLab = new QLabel(modelView);
    modelNameLab->setObjectName(QStringLiteral("modelNameLab"));
    modelNameLab->setTextFormat(Qt::PlainText);
    modelNameLab->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:15px;font-weight:bold;"));
    modelNameLab->setGeometry(6, P + 1, kW - 52, 21);
    modelDescLab = new VQRichTextView(introduceView);
    modelDescLab->setObjectName(QStringLiteral("modelDescLab"));
    modelDescLab->setFont(ProductRecord::descriptionFont());
    modelDescLab->setStyleSheet(QStringLiteral("background:transparent;color:rgb(85,85,85);"));
    // The height stays zero until initCell measures the text.
    modelDescLab->setGeometry(10, P + 35, kW - 40, 0);
    modelDescLab->hide();
    // A tap on the description chooses the row, as a tap beside it does.
    modelDescLab->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void VQPlaneModelCell::initCell()
{
    const int P = pictureHeight();
    // A fresh picture for each fill: the last record's carousel, timer and pictures go with it.
    delete modelImageView;
    // The new label is parented to the panel and covers its picture area.
    modelImageView = new QLabel(modelView);
    modelImageView->setObjectName(QStringLiteral("modelImageView"));
    modelImageView->setGeometry(0, 0, kW - 40, P);
    modelImageView->show();

    const QJsonValue name = mdic.value(QStringLiteral("modelName"));
    // A missing name shows empty text, not whatever PlaneRecord::text would render for it.
    modelNameLab->setText(PlaneRecord::isMissing(name) ? QString() : PlaneRecord::text(mdic, "modelName"));

    if (hasDesc(mdic)) {
        modelDescLab->setServerHtml(mdic.value(QStringLiteral("modelDesc")).toString());
        // Measured after the new HTML is set, so T is the height of this record's text.
        const int T = modelDescLab->heightForWidth(kW - 40);
        modelDescLab->setGeometry(10, P + 35, kW - 40, T);
        modelDescLab->show();
        // The box grows to the description's bottom plus a 20 px margin, which is what rowHeight's
        // P + T + 65 allows for.
        introduceView->setGeometry(10, 5, kW - 20, modelDescLab->y() + T + 20);
    } else {
        // Cleared so a reused cell does not keep the previous record's description.
        modelDescLab->setServerHtml(QString());
        modelDescLab->hide();
        introduceView->setGeometry(10, 5, kW - 20, P + 50);
    }
    // The carousel is built on the new label from the record's pictures, with a fallback image
    // name and PlaneRecord::pictureUrl to turn each picture entry into its address.
    m_carousel = new VQPictureCarousel(modelImageView, PlaneRecord::pictures(mdic), QStringLiteral("noImage.png"),
                                       &PlaneRecord::pictureUrl);
}
