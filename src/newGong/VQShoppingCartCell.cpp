/*
 * Shows one cart row for a product record held in mdic and lets the member tick it and change its
 * quantity. initCell fills the labels, stock and quantity from mdic and rebuilds the picture area.
 * The tick and quantity controls then update the cell and report to a delegate that may be null.
 * Every quantity change goes through setQuantity, which clamps against the stock, writes the new
 * qty back into mdic and tells the delegate, keeping mdic in step with the shown count.
 */
#include "VQShoppingCartCell.h"

#include "Images.h"
#include "JsonText.h"
#include "MallProductRecord.h"
#include "VQMoney.h"
#include "VQPictureCarousel.h"
#include "Window.h"

#include <limits>

namespace {
constexpr int kW = platform::Window::kWidth;
const QString kPlaceholder = QStringLiteral("icon-splbDefault.png");
} // namespace

VQShoppingCartCell::VQShoppingCartCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQShoppingCartCell"));
    // The row is 145 px tall, with a 135-px white baseView at y 5, so 5 px of the grey row colour
    // shows above and below it and separates the rows.
    resize(kW, 145);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(238, 239, 240));
    setPalette(pal);
    baseView = new QWidget(this);
    baseView->setObjectName(QStringLiteral("baseView"));
    // Without this attribute a plain QWidget does not paint its stylesheet background and border.
    baseView->setAttribute(Qt::WA_StyledBackground, true);
    baseView->setStyleSheet(QStringLiteral("#baseView{background:white;border:1px solid rgb(238,239,240);border-radius:0px;}"));
    baseView->setGeometry(0, 5, kW, 135);

    xuanZeImageView = new QPushButton(baseView);
    xuanZeImageView->setObjectName(QStringLiteral("xuanZeImageView"));
    // Checkable, so the button itself holds the tick state that isTicked and tapXuanZeImageView
    // read.
    xuanZeImageView->setCheckable(true);
    xuanZeImageView->setFlat(true);
    xuanZeImageView->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    xuanZeImageView->setGeometry(4, 45, 40, 44);
    xuanZeImageView->setIconSize(QSize(22, 22));
    connect(xuanZeImageView, &QPushButton::clicked, this, [this] { tapXuanZeImageView(); });

    commodityImageView = new QLabel(baseView);
    commodityImageView->setObjectName(QStringLiteral("commodityImageView"));
    commodityImageView->setGeometry(46, 15, 105, 105);
    commodityImageView->setAlignment(Qt::AlignCenter);

    nameLabel = new QLabel(baseView);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setWordWrap(true);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameLabel->setGeometry(160, 15, kW - 170, 40);
    nameLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:14px;"));
    totalLabel = new QLabel(baseView);
    totalLabel->setObjectName(QStringLiteral("totalLabel"));
    totalLabel->setGeometry(160, 58, kW - 170, 24);
    totalLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-size:15px;font-weight:bold;"));

    const QString stepStyle = QStringLiteral("QPushButton{border:1px solid rgb(238,239,240);background:white;"
                                             "color:rgb(80,80,80);font-size:18px;}");
    reduceButton = new QPushButton(QStringLiteral("－"), baseView);
    reduceButton->setObjectName(QStringLiteral("reduceButton"));
    reduceButton->setGeometry(160, 90, 32, 30);
    reduceButton->setStyleSheet(stepStyle);
    quantityTextView = new QLineEdit(baseView);
    quantityTextView->setObjectName(QStringLiteral("quantityTextView"));
    quantityTextView->setGeometry(191, 90, 60, 30);
    quantityTextView->setAlignment(Qt::AlignCenter);
    quantityTextView->setMaxLength(12);
    quantityTextView->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(238,239,240);border-radius:0px;"
                                                   "font-size:14px;color:rgb(51,51,51);}"));
    addButton = new QPushButton(QStringLiteral("＋"), baseView);
    addButton->setObjectName(QStringLiteral("addButton"));
    addButton->setGeometry(250, 90, 32, 30);
    addButton->setStyleSheet(stepStyle);
    connect(reduceButton, &QPushButton::clicked, this, [this] { tapReduceButton(); });
    connect(addButton, &QPushButton::clicked, this, [this] { tapAddButton(); });
    connect(quantityTextView, &QLineEdit::editingFinished, this, [this] { quantityEdited(); });
    // Starts unticked, with the icon matching the button's unchecked state.
    setTicked(false);
}

void VQShoppingCartCell::setTicked(bool ticked)
{
    xuanZeImageView->setChecked(ticked);
    xuanZeImageView->setIcon(platform::imageNamed(ticked ? QStringLiteral("cartTickOn") : QStringLiteral("cartTick"),
                                                  QSize(22, 22)));
}

void VQShoppingCartCell::initCell()
{
    const QJsonValue sign = mdic.value(QStringLiteral("basicPriceUnitSign"));
    const QString price = VQMoney::asSent(mdic.value(QStringLiteral("basicPrice")));
    totalLabel->clear();
    // The price shows only when the record carries the unit sign key and the price text is not
    // empty; otherwise the label stays cleared.
    if (MallProductRecord::isPresent(mdic, "basicPriceUnitSign") && !price.isEmpty())
        totalLabel->setText(shownText(jsonText(sign) + price));
    nameLabel->setText(labelText(mdic.value(QStringLiteral("name"))));
    // The tick shows only a picture: its name says which product it ticks (its state, the button's).
    xuanZeImageView->setAccessibleName(QStringLiteral("选择") + nameLabel->text());
    // Every row has its ＋ and －: each says whose quantity it changes.
    addButton->setAccessibleName(QStringLiteral("增加 ") + nameLabel->text());
    reduceButton->setAccessibleName(QStringLiteral("减少 ") + nameLabel->text());
    quantityTextView->setAccessibleName(QStringLiteral("数量 ") + nameLabel->text());
    // The stock may be absent (empty optional). The quantity is taken from qty, defaulting to 0,
    // and is not clamped here.
    m_stock = MallProductRecord::stockOf(mdic);
    quantityNum = jsonInt(mdic.value(QStringLiteral("qty")), 0);
    quantityTextView->setText(QString::number(quantityNum));

    // The previous picture label is deleted so a reused cell does not stack carousels. The
    // QPointer is null once that label is gone, and deleting null does nothing.
    delete m_pictures;
    m_pictures = new QLabel(commodityImageView);
    m_pictures->setObjectName(QStringLiteral("pictures"));
    m_pictures->setGeometry(0, 0, commodityImageView->width(), commodityImageView->height());
    m_pictures->show();
    const QJsonValue list = mdic.value(QStringLiteral("imgList"));
    // An image list gets a carousel inside the picture label; any other value shows the
    // placeholder picture.
    if (list.isArray())
        new VQPictureCarousel(m_pictures, list.toArray(), kPlaceholder, &MallProductRecord::pictureUrl);
    else
        m_pictures->setPixmap(platform::imageNamed(kPlaceholder, m_pictures->size()));
}

void VQShoppingCartCell::tapXuanZeImageView()
{
    // The button has toggled itself; the picture follows.
    setTicked(xuanZeImageView->isChecked());
    // The delegate is optional; with none set, the tick changes only the cell.
    if (delegate)
        delegate->didTapXuanZeImageViewWithDict(mdic, xuanZeImageView->isChecked());
}

void VQShoppingCartCell::setQuantity(qint64 qty)
{
    // The clamped count is written to both the field and mdic before the delegate hears of it, so
    // the record it receives already has the new qty.
    quantityNum = MallProductRecord::clampQuantity(qty, m_stock);
    quantityTextView->setText(QString::number(quantityNum));
    mdic.insert(QStringLiteral("qty"), quantityNum);
    if (delegate)
        delegate->didTapAddCountWithDict(mdic, quantityNum);
}

void VQShoppingCartCell::tapReduceButton()
{
    // The step starts from the typed text when it parses, so an uncommitted edit counts: typing 5
    // and pressing － asks for 4, before clamping. The minimum check keeps the subtraction from
    // overflowing.
    const qint64 now = MallProductRecord::typedQuantity(quantityTextView->text()).value_or(quantityNum);
    setQuantity(now > std::numeric_limits<qint64>::min() ? now - 1 : now);
}

void VQShoppingCartCell::tapAddButton()
{
    const qint64 now = MallProductRecord::typedQuantity(quantityTextView->text()).value_or(quantityNum);
    // The maximum check keeps the addition from overflowing; at the top value the count is passed
    // on unchanged and clamped.
    setQuantity(now < std::numeric_limits<qint64>::max() ? now + 1 : now);
}

void VQShoppingCartCell::quantityEdited()
{
    const std::optional<qint64> typed = MallProductRecord::typedQuantity(quantityTextView->text());
    // Text that is no number keeps the count the row had. A count left as it was changes
    // nothing and is told nothing (Tab out of the field is no change).
    const qint64 now = MallProductRecord::clampQuantity(typed.value_or(quantityNum), m_stock);
    // An unchanged count only rewrites the field, so text such as "abc" or "03" goes back to the
    // row's count (for example 3) without telling the delegate.
    if (now == quantityNum) {
        quantityTextView->setText(QString::number(quantityNum));
        return;
    }
    setQuantity(now);
}
