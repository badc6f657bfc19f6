/*
 * Builds and fills the card for one aircraft for sale: a picture carousel, the main facts, the
 * highlights as chips, a detail panel that opens and closes, and the enquiry and compare buttons.
 * The constructor lays out every fixed widget once. Each initCell then rebuilds the picture area
 * and the chips from dataDic, rewrites every text and places the panel and buttons for the
 * record's flags. Button and picture taps are passed to the two weak delegates together with
 * indexPath; the card changes only its own look.
 */
#include "VQPlaneDetailsCell.h"

#include "Accessible.h"
#include "FlowLayout.h"
#include "Images.h"
#include "JsonText.h"
#include "PlaneContrastList.h"
#include "PlaneRecord.h"
#include "VQJson.h"
#include "Window.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

// Card geometry comes from the window width: kD and kP are the picture's width and height, and
// every other offset below is measured from the picture's bottom edge (kP).
constexpr int kW = platform::Window::kWidth;
const int kD = PlaneRecord::pictureWidth(kW);
const int kP = PlaneRecord::pictureHeight(kW);
constexpr int kPanelHeight = 210;
constexpr int kChipsTop = 124;
constexpr int kButtonsTop = 180;

// Makes a plain-text label with its font size, weight and text colour set. The colour goes through
// the palette's WindowText, so a later style sheet colour would take over.
QLabel *label(QWidget *parent, const char *name, int pixelSize, const QColor &color, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

// A white button with a purple frame, used for the two right-hand actions.
QPushButton *framedButton(QWidget *parent, const char *name, const QString &title)
{
    auto *b = new QPushButton(title, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{background:white;color:rgb(120,47,151);font-size:14px;"
                                    "border:1px solid rgb(120,47,151);border-radius:5px;}"
                                    "QPushButton:pressed{background:rgb(241,235,244);}"));
    return b;
}

const QColor kFactColor(85, 85, 85);
const QColor kCaptionColor(150, 150, 150);

} // namespace

// A fixed-size chip whose label fills the whole chip and centres its text.
VQCollectionViewCell::VQCollectionViewCell(const QSize &size, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCollectionViewCell"));
    resize(size);
    contentLabel = new QLabel(this);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setTextFormat(Qt::PlainText);
    contentLabel->setAlignment(Qt::AlignCenter);
    contentLabel->setGeometry(rect());
    setFixedSize(size);
}

// Steps down one pixel at a time from kFontPixels and stops at the first size whose one-line width
// fits in room. An empty text keeps 15 px, and a text that is still too wide at 1 px is left at 1
// px.
QFont VQCollectionViewCell::fittingFont(const QString &text, int room)
{
    // One line, never cut: the font shrinks until the whole text fits.
    QFont f;
    f.setPixelSize(kFontPixels);
    while (f.pixelSize() > 1 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void VQCollectionViewCell::configCell(const QJsonArray &list, int row)
{
    // The text gets 16 px less room than the chip's width. A radius of half the chip's height
    // gives the chip fully rounded ends.
    const QString text = shownText(jsonText(list.at(row)));
    contentLabel->setFont(fittingFont(text, width() - 16));
    contentLabel->setText(text);
    contentLabel->setStyleSheet(QStringLiteral("color:rgb(119,52,149);background:rgb(241,235,244);"
                                               "border:1px solid rgb(241,235,244);border-radius:%1px;")
                                    .arg(height() / 2));
    contentLabel->show();
}

VQPlaneDetailsCell::VQPlaneDetailsCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQPlaneDetailsCell"));
    // The card starts at the row height of a closed card. placePanel later resizes the inner card
    // for the record.
    resize(kW, PlaneRecord::rowHeight(kW, PlaneRecord::kCollapsedHeight));
    superBackView = new QWidget(this);
    superBackView->setObjectName(QStringLiteral("superBackView"));
    // A plain QWidget paints its style-sheet background and border only with this attribute.
    superBackView->setAttribute(Qt::WA_StyledBackground, true);
    superBackView->setStyleSheet(
        QStringLiteral("#superBackView{background:white;border:1px solid rgb(201,202,203);border-radius:5px;}"));

    priceChenLabel = label(superBackView, "priceChenLabel", 17, QColor(120, 47, 151), true);
    priceChenLabel->setGeometry(10, kP + 8, kD - 20, 24);

    // The six facts form a grid of two columns and three rows: i % 2 picks the column and i / 2
    // picks the row. For example, i = 3 (productTimeLabel) lands at x = 10 + colW and y = kP + 58.
    // facts[i].target writes the new label into its member.
    const int colW = (kD - 20) / 2;
    const struct
    {
        QLabel **target;
        const char *name;
    } facts[] = {
        {&planeTypeLabel, "planeTypeLabel"},     {&registerNumberLabel, "registerNumberLabel"},
        {&xulieNumberLabel, "xulieNumberLabel"}, {&productTimeLabel, "productTimeLabel"},
        {&qijiangcishuLabel, "qijiangcishuLabel"}, {&flyTimeLabel, "flyTimeLabel"},
    };
    for (int i = 0; i < 6; ++i) {
        QLabel *l = label(superBackView, facts[i].name, 13, kFactColor);
        l->setGeometry(10 + (i % 2) * colW, kP + 36 + (i / 2) * 22, colW - 4, 20);
        *facts[i].target = l;
    }

    QLabel *highlights = label(superBackView, "liangdianCaption", 13, kCaptionColor);
    highlights->setText(QStringLiteral("亮点:"));
    highlights->setGeometry(10, kP + 104, 40, 20);
    liangdianLabel = label(superBackView, "liangdianLabel", 13, kFactColor);
    liangdianLabel->setGeometry(50, kP + 104, kD - 60, 20);
    liangdainView = new QWidget(superBackView);
    liangdainView->setObjectName(QStringLiteral("liangdainView"));
    // The chip area starts 10 px above kP + kChipsTop and is one chip line high until layoutChips
    // sizes it for the record.
    liangdainView->setGeometry(0, kP + kChipsTop - 10, kD, PlaneRecord::kChipLineRoom);
    m_chipsLayout = new platform::FlowLayout(liangdainView, PlaneRecord::kChipSpacing, PlaneRecord::kChipSpacing);
    m_chipsLayout->setContentsMargins(PlaneRecord::kChipSpacing, PlaneRecord::kChipSpacing, PlaneRecord::kChipSpacing,
                                      PlaneRecord::kChipSpacing);

    openButton = new QPushButton(QStringLiteral("详细参数"), superBackView);
    openButton->setObjectName(QStringLiteral("openButton"));
    // Right-to-left puts the icon after the words. placePanel sets that icon to show whether the
    // panel is open.
    openButton->setLayoutDirection(Qt::RightToLeft); // the arrow after the words
    openButton->setIconSize(QSize(16, 10));
    openButton->setFlat(true);
    openButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(85,85,85);font-size:14px;border:none;text-align:left;}"));
    openButton->setGeometry(4, kP + kButtonsTop, 92, 32);
    buyButton = framedButton(superBackView, "buyButton", QStringLiteral("购买咨询"));
    // The two framed buttons are aligned to the right edge: the contrast button ends 10 px from
    // it, and the enquiry button sits 8 px to its left. The y of all three buttons is reset by
    // initCell.
    buyButton->setGeometry(kD - 10 - 84 - 8 - 84, kP + kButtonsTop, 84, 32);
    contrastButton = framedButton(superBackView, "contrastButton", QStringLiteral("加入对比"));
    contrastButton->setGeometry(kD - 10 - 84, kP + kButtonsTop, 84, 32);
    // With this as the context object, the connections end when the card is destroyed.
    connect(openButton, &QPushButton::clicked, this, [this] { openClick(); });
    connect(buyButton, &QPushButton::clicked, this, [this] { tapbuyButton(); });
    connect(contrastButton, &QPushButton::clicked, this, [this] { tapContrastButton(); });

    // The detail panel: captions with the values of slots 6-18.
    informationView = new QWidget(superBackView);
    informationView->setObjectName(QStringLiteral("informationView"));
    informationView->setAttribute(Qt::WA_StyledBackground, true);
    informationView->setStyleSheet(QStringLiteral("#informationView{background:rgb(248,248,250);border-top:1px solid rgb(230,230,232);}"));
    const struct
    {
        QLabel **target;
        const char *name;
        const char *caption;
        int row;
        // Each entry gives the panel row (24 px apart) and the column. An entry with no caption
        // uses one of the two VQThreePaxPriceLabel captions instead of a plain label.
        int column; // 0 left, 1 right, -1 the whole line
    } details[] = {
        {&brandLabel, "brandLabel", "品牌:", 0, 0},
        {&cabinSizeLabel, "cabinSizeLabel", nullptr, 1, 0},
        {&luggageHoldSizeLabel, "luggageHoldSizeLabel", "行李舱(m³):", 2, 0},
        {&voyageLabel, "voyageLabel", "航程(km):", 1, 1},
        {&passengerCount, "passengerCount", "乘客数:", 0, 1},
        {&maximumLoadLabel, "maximumLoadLabel", "最大载重(kg):", 2, 1},
        {&engineModelLabel, "engineModelLabel", nullptr, 3, -1},
        {&serviceTimeLabel, "serviceTimeLabel", "投入运营:", 4, 0},
        {&lastCheckTimeLabel, "lastCheckTimeLabel", "上次定检:", 4, 1},
        {&lastCheckItemLabel, "lastCheckItemLabel", "上次定检项目:", 5, -1},
        {&lastCheckOrgLabel, "lastCheckOrgLabel", "上次定检机构:", 6, -1},
        {&nextCheckTimeLabel, "nextCheckTimeLabel", "下次定检:", 7, 0},
        {&nextCheckItem, "nextCheckItem", "下次定检项目:", 7, 1},
    };
    kcccLabel = new VQThreePaxPriceLabel(informationView);
    kcccLabel->setObjectName(QStringLiteral("kcccLabel"));
    kcccLabel->setText(QStringLiteral("客舱尺寸(m):"));
    fdjxhLabel = new VQThreePaxPriceLabel(informationView);
    fdjxhLabel->setObjectName(QStringLiteral("fdjxhLabel"));
    fdjxhLabel->setText(QStringLiteral("发动机型号:"));
    const int half = (kD - 20) / 2;
    // The caption is sized to its own text plus 4 px, and the value takes the rest of the slot.
    // The last row (7) starts at y = 177 and ends at 197, inside the 210 px panel.
    for (const auto &d : details) {
        const int x = d.column == 1 ? 10 + half : 10;
        const int width = d.column == -1 ? kD - 20 : half - 4;
        const int y = 9 + d.row * 24;
        QLabel *caption = nullptr;
        if (d.caption) {
            caption = label(informationView, "detailCaption", 12, kCaptionColor);
            caption->setText(QString::fromUtf8(d.caption));
        } else {
            // Only cabinSizeLabel and engineModelLabel have a null caption. Any other entry
            // without one would also get fdjxhLabel.
            caption = d.target == &cabinSizeLabel ? static_cast<QLabel *>(kcccLabel) : fdjxhLabel;
            QFont f = caption->font();
            f.setPixelSize(12);
            caption->setFont(f);
            QPalette pal = caption->palette();
            pal.setColor(QPalette::WindowText, kCaptionColor);
            caption->setPalette(pal);
        }
        const int captionW = caption->fontMetrics().horizontalAdvance(caption->text()) + 4;
        caption->setGeometry(x, y, captionW, 20);
        QLabel *value = label(informationView, d.name, 12, kFactColor);
        value->setGeometry(x + captionW, y, width - captionW, 20);
        // Captions and values share the top line, as the two top-aligned captions need.
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        *d.target = value;
    }
    // This order must match slot keys 6-18, because initCell fills entry i from slot 6 + i.
    m_detailValues = {brandLabel,         cabinSizeLabel,     luggageHoldSizeLabel, voyageLabel,       passengerCount,
                      maximumLoadLabel,   engineModelLabel,   serviceTimeLabel,     lastCheckTimeLabel, lastCheckItemLabel,
                      lastCheckOrgLabel,  nextCheckTimeLabel, nextCheckItem};
}

QList<QLabel *> VQPlaneDetailsCell::detailValueLabels() const
{
    return m_detailValues;
}

QString VQPlaneDetailsCell::defaultPriceText()
{
    return QStringLiteral("价格面议");
}

QString VQPlaneDetailsCell::defaultDetailText()
{
    return QStringLiteral("暂无");
}

// delete on a null pointer does nothing, so the first fill is covered. The carousel is a child of
// tImageView, so it goes with it, and m_carousel, a QPointer, becomes null until initCell makes a
// new one.
void VQPlaneDetailsCell::makePicture()
{
    // A fresh picture area for each fill: the last record's carousel, its timer and any
    // picture still on its way go with the old one.
    delete tImageView;
    tImageView = new QLabel(superBackView);
    tImageView->setObjectName(QStringLiteral("tImageView"));
    platform::setAccessibleRole(tImageView, QAccessible::Button); // a tap shows the pictures full size
    tImageView->setAccessibleName(QStringLiteral("查看大图"));
    tImageView->setGeometry(0, 0, kD, kP);
    tImageView->setAlignment(Qt::AlignCenter);
    tImageView->setStyleSheet(QStringLiteral("background:rgb(238,239,240);border-top-left-radius:5px;border-top-right-radius:5px;"));
    // The filter sends a left-button release on the picture to eventFilter, which opens the
    // full-size view.
    tImageView->installEventFilter(this);
    tImageView->show();
}

void VQPlaneDetailsCell::initCell()
{
    // cellH goes back to the closed height on each fill. Open or closed comes only from the
    // record's heightFlag.
    cellH = PlaneRecord::kCollapsedHeight;
    const QJsonObject &r = dataDic;
    const auto value = [&r](const char *key) { return r.value(QLatin1String(key)); };
    // Arrays and objects are passed on as a null value, so labelText never receives a nested
    // value.
    const auto shown = [](const QJsonValue &v) { return labelText(v.isArray() || v.isObject() ? QJsonValue() : v); };
    duibiArray = PlaneContrast::entryFor(r);

    makePicture();
    const QJsonValue hours = value("flightHours");
    // A missing value leaves only the caption. A present one follows it after a space, the same
    // format the facts loop uses.
    flyTimeLabel->setText(PlaneRecord::isMissing(hours) ? QStringLiteral("飞行时间:")
                                                        : QStringLiteral("飞行时间: ") + shown(hours));
    const QJsonValue price = value("priceRange");
    priceChenLabel->setText(PlaneRecord::isMissing(price) ? defaultPriceText() : shown(price));

    const struct
    {
        QLabel *label;
        const char *key;
        const char *caption;
    } facts[] = {
        {planeTypeLabel, "planeMdl", "机型:"},          {registerNumberLabel, "regNum", "注册号:"},
        {xulieNumberLabel, "serialNum", "序列号:"},     {productTimeLabel, "productionDate", "出厂时间:"},
        {qijiangcishuLabel, "takeOffDestCount", "起降次数:"},
    };
    for (const auto &f : facts) {
        const QJsonValue v = value(f.key);
        const QString caption = QString::fromUtf8(f.caption);
        f.label->setText(PlaneRecord::isMissing(v) ? caption : caption + QLatin1Char(' ') + shown(v));
    }
    const QStringList &keys = PlaneContrast::slotKeys();
    for (int i = 0; i < m_detailValues.size(); ++i) {
        // Needs at least 19 slot keys. Each value is also set as its tooltip, so text cut off by
        // the fixed label width can still be read in full.
        const QJsonValue v = r.value(keys.at(6 + i));
        m_detailValues[i]->setText(PlaneRecord::isMissing(v) ? defaultDetailText() : shown(v));
        m_detailValues[i]->setToolTip(m_detailValues[i]->text());
    }

    // The carousel lives inside the new picture area. Taps on its pages open the same full-size
    // view as taps on the label.
    m_carousel = new VQPictureCarousel(tImageView, PlaneRecord::pictures(r), QStringLiteral("LOGO-new-43.png"),
                                       &PlaneRecord::pictureUrl);
    if (auto *scroll = m_carousel->imageScrollView())
        connect(scroll, &platform::PagingScrollView::pageTapped, this, [this](int) { showZoomImageView(); });

    const QJsonValue highlights = value("highlightsList");
    // Anything other than an array gives no chips and the text 暂无, the same as defaultDetailText.
    if (highlights.isArray()) {
        selectedArray = highlights.toArray();
        liangdianLabel->setText(shownText(VQJson::stringWithArray(selectedArray)));
    } else {
        selectedArray = QJsonArray();
        liangdianLabel->setText(QStringLiteral("暂无"));
    }
    layoutChips();
    // The three buttons move down by the height of any chip lines beyond the first, so extra chips
    // never cover them.
    const int below = kP + kButtonsTop + PlaneRecord::chipsExtraHeight(r, kW);
    openButton->move(openButton->x(), below);
    buyButton->move(buyButton->x(), below);
    contrastButton->move(contrastButton->x(), below);

    // The compare title comes from the record's flag, not from the button's previous text, so a
    // reused card shows the right title.
    contrastButton->setText(PlaneRecord::boolOf(r, PlaneRecord::kFlag) ? QStringLiteral("取消对比")
                                                                        : QStringLiteral("加入对比"));
    kcccLabel->setVerticalAlignment(0);
    fdjxhLabel->setVerticalAlignment(0);
    placePanel(PlaneRecord::boolOf(r, PlaneRecord::kHeightFlag));
}

void VQPlaneDetailsCell::placePanel(bool open)
{
    informationView->setVisible(open);
    if (open) {
        const int extra = PlaneRecord::chipsExtraHeight(dataDic, kW);
        // An open panel sits below the buttons, moved down by any extra chip height. With cellH
        // 360 its top is round(230 + 0.75 × kD) − 10 + extra.
        informationView->setGeometry(0, int(std::lround(cellH + 0.75 * kD - 130)) - 10 + extra, kD, kPanelHeight);
        openButton->setIcon(platform::imageNamed(QStringLiteral("detailDown")));
    } else {
        // A closed panel stays hidden as a 1 px strip just under the open button.
        informationView->setGeometry(0, openButton->y() + 26, kD, 1);
        openButton->setIcon(platform::imageNamed(QStringLiteral("detailUp")));
    }
    // An open card is 220 px taller than cellH, plus the extra chip height. The inner card is
    // inset 10 px from the left and top and is 10 px shorter than the row.
    const int rowH = PlaneRecord::rowHeight(kW, open ? cellH + 220 : cellH) + PlaneRecord::chipsExtraHeight(dataDic, kW);
    superBackView->setGeometry(10, 10, kD, rowH - 10);
}

void VQPlaneDetailsCell::layoutChips()
{
    // Only direct-child chips are deleted, so the record's chips replace the last fill's chips
    // instead of adding to them.
    qDeleteAll(liangdainView->findChildren<VQCollectionViewCell *>(Qt::FindDirectChildrenOnly));
    for (int i = 0; i < selectedArray.size(); ++i) {
        auto *chip = new VQCollectionViewCell(PlaneRecord::chipSize(kW), liangdainView);
        chip->configCell(selectedArray, i);
        m_chipsLayout->addWidget(chip);
        chip->show();
    }
    // As many lines as the chips need; placed now, so the card shows them at once.
    liangdainView->resize(kD, std::max(PlaneRecord::kChipLineRoom, PlaneRecord::chipsHeight(dataDic, kW)));
    // The layout is applied now rather than on a later layout pass, so the chips are in place when
    // the card first appears.
    m_chipsLayout->setGeometry(liangdainView->rect());
}

void VQPlaneDetailsCell::tapbuyButton()
{
    // Without a live delegate the tap does nothing.
    if (VQHourCardDelegate *d = delegate())
        d->didTapBuyButtonWithIndexPath(indexPath);
}

void VQPlaneDetailsCell::tapContrastButton()
{
    VQPlaneDetailsCellDelegate *d = details();
    // The button's own title holds the compare state. It flips before the report, and it flips
    // even when no delegate is set, so the receiver must keep the record's flag in step for later
    // fills.
    if (contrastButton->text() == QStringLiteral("加入对比")) {
        contrastButton->setText(QStringLiteral("取消对比"));
        if (d)
            d->didTapAddContrastButtonWithDict(dataDic, duibiArray, indexPath);
    } else {
        contrastButton->setText(QStringLiteral("加入对比"));
        if (d)
            d->didTapCancelContrastButtonWithDict(dataDic, duibiArray, indexPath);
    }
}

void VQPlaneDetailsCell::openClick()
{
    // A hidden panel means this tap opens it. The height sent is the one placePanel used: cellH +
    // 220 when open, cellH when closed. dataDic is not changed here, and the next initCell places
    // the panel from heightFlag.
    const bool open = informationView->isHidden();
    placePanel(open);
    if (VQPlaneDetailsCellDelegate *d = details())
        d->didTapOpenButtonWithHeight(int(open ? cellH + 220 : cellH), dataDic, indexPath);
}

void VQPlaneDetailsCell::showZoomImageView()
{
    if (VQPlaneDetailsCellDelegate *d = details())
        d->didshowImageWithArray(PlaneRecord::pictures(dataDic), tImageView);
}

bool VQPlaneDetailsCell::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the current picture area is taken and consumed. Every other
    // event goes to the base filter.
    if (watched == tImageView && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        showZoomImageView();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
