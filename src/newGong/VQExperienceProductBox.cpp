/*
 * Builds the framed product box from a name label, a price label and a rich-text description, laid
 * out by hand. fill writes only the values the record has, so for missing keys a later fill keeps
 * the earlier text; relayout should follow fill, since the box's height depends on whether the
 * description holds HTML.
 */
#include "VQExperienceProductBox.h"

#include "JsonText.h"
#include "Palette.h"
#include "VQMoney.h"

namespace {
// A key counts as there unless it is null or absent; an empty string counts as there.
bool present(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}
} // namespace

VQExperienceProductBox::VQExperienceProductBox(QWidget *parent, int descriptionPx)
    : QWidget(parent)
{
    using platform::pixelFont;
    setObjectName(QStringLiteral("introduceView"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#introduceView{background:white;border:1px solid rgb(202,201,204);border-radius:5px;}"));
    nameLab = new QLabel(QStringLiteral("万人体验"), this);
    nameLab->setObjectName(QStringLiteral("nameLab"));
    nameLab->setFont(pixelFont(16, true));
    basicPriceLab = new QLabel(this);
    basicPriceLab->setObjectName(QStringLiteral("basicPriceLab"));
    basicPriceLab->setFont(pixelFont(15));
    basicPriceLab->setStyleSheet(QStringLiteral("color:rgb(255,128,0);"));
    longDescLab = new VQRichTextView(this);
    longDescLab->setObjectName(QStringLiteral("longDescLab"));
    longDescLab->setFont(pixelFont(descriptionPx));
    longDescLab->hide();
}

void VQExperienceProductBox::fill(const QJsonObject &r)
{
    auto v = [&r](const char *key) { return r.value(QLatin1String(key)); };
    if (present(v("name")))
        nameLab->setText(labelText(v("name")));
    // The price line needs both a unit code and a non-empty price text, the unit placed before the
    // price; otherwise the old text stays.
    if (const QString price = VQMoney::asSent(v("basicPrice")); present(v("basicPriceUnitCode")) && !price.isEmpty())
        basicPriceLab->setText(labelText(v("basicPriceUnitCode"), 20) + price);
    if (present(v("longDesc")))
        longDescLab->setServerHtml(displayText(v("longDesc")));
}

int VQExperienceProductBox::relayout(int width, int belowDescription)
{
    const int inner = width - 20;
    nameLab->setGeometry(10, 8, inner, 22);
    basicPriceLab->setGeometry(10, 32, inner, 22);
    // Without a description the box is 62 high; with a 100-point description and belowDescription
    // 12 it is 58 + 100 + 12 = 170.
    int h = 62;
    if (!longDescLab->serverHtml().isEmpty()) {
        const int desc = VQRichText::heightFor(longDescLab->serverHtml(), longDescLab->font(), inner);
        longDescLab->setGeometry(10, 58, inner, desc);
        longDescLab->show();
        h = 58 + desc + belowDescription;
    } else {
        longDescLab->hide();
    }
    resize(width, h);
    return h;
}
