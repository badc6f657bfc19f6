/*
 * Shows an experience order as one card: the product box, a framed box of order lines, a payment
 * state row with help and fold buttons, and a foldable payment area. assignment fills the order
 * lines from an order record; setPayments puts the first payment into the card's own labels and
 * keeps the whole list. placeEntries builds a VQZfxqView row for each later payment only within a
 * band around what the enclosing scroll area shows, and drops rows that leave it, re-running as
 * that area scrolls. relayout stacks every part from the top, sizes the card to its content and
 * then places the rows, so each change of content or fold ends in it.
 */
#include "VQExperienceOrderCard.h"

#include "Images.h"
#include "JsonText.h"
#include "Palette.h"
#include "PaymentTexts.h"
#include "VQFramedStyle.h"
#include "VQMoney.h"
#include "VQZfxqView.h"
#include "Window.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {
// Height and pitch of each order line.
constexpr int kLine = 24;

using platform::pixelFont;

bool present(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined();
}

// The style sheet is scoped to the box's object name so its labels do not each draw a frame; the
// name must be set before calling.
void framed(QWidget *box, const QColor &border)
{
    const QString name = box->objectName();
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("QWidget#%1{background:white;border:1px solid %2;border-radius:5px;}")
                           .arg(name, border.name()));
}
} // namespace

// headerHeight is the space above the payment rows; a title is drawn there only when it is above
// 0.
VQExperienceOrderCard::VQExperienceOrderCard(QWidget *parent, int descriptionPx, bool withOther, int headerHeight)
    : QWidget(parent)
    , m_withOther(withOther)
    , m_header(headerHeight)
{
    setObjectName(QStringLiteral("orderCard"));
    auto label = [](QWidget *p, const char *name, const QString &text, int px = 14) {
        auto *l = new QLabel(text, p);
        l->setObjectName(QLatin1String(name));
        l->setFont(pixelFont(px));
        return l;
    };
    introduceView = new VQExperienceProductBox(this, descriptionPx);

    orderBox = new QWidget(this);
    orderBox->setObjectName(QStringLiteral("orderBox"));
    framed(orderBox, QColor(202, 201, 204));
    channelOrderCodeLab = label(orderBox, "channelOrderCodeLab", QStringLiteral("订单编号 :"));
    contactNameLab = label(orderBox, "contactNameLab", QStringLiteral("联系人 :"));
    contactCellPhoneLab = label(orderBox, "contactCellPhoneLab", QStringLiteral("联系手机 :"));
    emailLab = label(orderBox, "emailLab", QStringLiteral("邮箱 :"));
    orderDate = label(orderBox, "orderDate", QStringLiteral("提交时间 :"));
    qtyLab = label(orderBox, "qtyLab", QStringLiteral("订单数量 :"));
    orderPriceLab = label(orderBox, "orderPriceLab", QStringLiteral("订单金额 :"));
    paidAmountLab = label(orderBox, "paidAmountLab", QStringLiteral("实付金额 :"));
    stateLab = label(orderBox, "stateLab", QStringLiteral("订单状态："));

    stateRow = new QWidget(this);
    stateRow->setObjectName(QStringLiteral("stateRow"));
    framed(stateRow, QColor(202, 201, 204));
    isCanPaymentLab = label(stateRow, "isCanPaymentLab", QStringLiteral("支付状态："));
    helpButton = new QPushButton(QStringLiteral("支付说明"), stateRow);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    helpButton->setFont(pixelFont(13));
    helpButton->setIcon(platform::imageNamed(QStringLiteral("timeShareNote"), QSize(16, 16)));
    helpButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:rgb(120,47,151);}"));
    openButton = new QPushButton(stateRow);
    openButton->setObjectName(QStringLiteral("openButton"));
    openButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    openButton->setIcon(platform::imageNamed(QStringLiteral("icon-xiala"), QSize(20, 20)));
    openButton->setAccessibleName(QStringLiteral("展开支付明细"));
    openButton->hide();

    zfmxView = new QWidget(this);
    zfmxView->setObjectName(QStringLiteral("zfmxView"));
    framed(zfmxView, QColor(202, 201, 204));
    if (m_header > 0) {
        auto *title = label(zfmxView, "zfmxTitle", QStringLiteral("支付明细"), 13);
        title->setStyleSheet(QStringLiteral("color:rgb(110,110,110);"));
        title->setGeometry(10, 2, 200, m_header - 2);
    }
    paymentDateLab = label(zfmxView, "paymentDateLab", QStringLiteral("支付时间 :"), 12);
    paymentAmountLab = label(zfmxView, "paymentAmountLab", QStringLiteral("支付金额 :"), 12);
    paymentTypeLab = label(zfmxView, "paymentTypeLab", QStringLiteral("支付类型："), 12);
    paymentMethodLab = label(zfmxView, "paymentMethodLab", QStringLiteral("支付方式："), 12);
    // The payment area starts folded; relayout gives it a 1-pixel height while hidden.
    zfmxView->hide();
    relayout();
}

void VQExperienceOrderCard::assignment(const QJsonObject &r)
{
    auto v = [&r](const char *key) { return r.value(QLatin1String(key)); };
    // A missing key leaves the line at its bare caption.
    auto line = [&](QLabel *l, const QString &caption, const char *key) {
        if (present(v(key)))
            l->setText(caption + labelText(v(key)));
    };
    introduceView->fill(r);
    const bool unit = present(v("basicPriceUnitCode"));
    line(channelOrderCodeLab, QStringLiteral("订单编号 : "), "channelOrderCode");
    line(contactCellPhoneLab, QStringLiteral("联系手机 : "), "contactCellPhone");
    line(contactNameLab, QStringLiteral("联系人 : "), "contactName");
    line(orderDate, QStringLiteral("提交时间 : "), "orderDate");
    // The order price shows only with a unit code and a price that asSent can give as text.
    if (const QString price = VQMoney::asSent(v("orderPrice")); unit && !price.isEmpty())
        orderPriceLab->setText(QStringLiteral("订单金额 : ") + labelText(v("basicPriceUnitCode"), 20) + price);
    line(qtyLab, QStringLiteral("订单数量 : "), "qty");
    emailLab->setText(present(v("email")) ? QStringLiteral("邮箱 : ") + labelText(v("email")) : QStringLiteral("邮箱 :"));
    // A paid amount that is no text or number shows the caption alone, never a made-up 0.
    const QString paid = VQMoney::asSent(v("paidAmount"));
    // Three cases: no paidAmount shows 0, a paidAmount asSent cannot read shows the caption alone,
    // any other shows RMB and the amount.
    paidAmountLab->setText(!present(v("paidAmount")) ? QStringLiteral("实付金额 : 0")
                           : paid.isEmpty()          ? QStringLiteral("实付金额 :")
                                                     : QStringLiteral("实付金额 : RMB") + paid);
    const QString state = PaymentTexts::orderStateText(v("state"));
    if (!state.isEmpty())
        stateLab->setText(QStringLiteral("订单状态：") + state);
    relayout();
}

// An empty list keeps the earlier payments and returns their count. Otherwise built rows are
// dropped, as they show earlier records, and the count is capped at kMaxPayments; only indexes
// below it are ever built.
int VQExperienceOrderCard::setPayments(const QJsonArray &entries)
{
    if (entries.isEmpty())
        return m_payments;
    for (auto &[index, entry] : m_entries)
        dropEntry(entry);
    m_entries.clear();
    VQZfxqView::fill(entries.first().toObject(), paymentDateLab, paymentAmountLab, paymentTypeLab, paymentMethodLab,
                     m_withOther);
    m_payments = int(qMin<qsizetype>(entries.size(), kMaxPayments));
    m_records = entries;
    relayout();
    return m_payments;
}

// Hidden at once so it leaves the page before its deletion.
void VQExperienceOrderCard::dropEntry(VQZfxqView *entry)
{
    // Deleted later: a drag that began on it may still be under way.
    entry->hide();
    entry->deleteLater();
}

QList<VQZfxqView *> VQExperienceOrderCard::builtEntries() const
{
    QList<VQZfxqView *> built;
    for (const auto &[index, entry] : m_entries)
        built.append(entry);
    return built;
}

// Finds the nearest QScrollArea ancestor on first success, caches it and hooks its scroll bar
// once; with none found the search runs again on the next call.
QScrollArea *VQExperienceOrderCard::enclosingScrollArea()
{
    if (!m_scroll) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                m_scroll = area;
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEntries(); });
                break;
            }
        }
    }
    return m_scroll;
}

void VQExperienceOrderCard::placeEntries()
{
    // The band of the payment area the page shows, with half a screen either side. The band
    // is the same whether the area is folded or not, so unfolding shows built entries.
    int top = 0;
    // Without a scroll area the band is two window heights from the top of the payment area.
    int bottom = 2 * platform::Window::kHeight;
    QScrollArea *area = enclosingScrollArea();
    if (area && area->widget() && area->widget()->isAncestorOf(zfmxView)) {
        const int offset = zfmxView->mapTo(area->widget(), QPoint(0, 0)).y();
        const int seen = area->viewport()->height();
        const int scrolled = area->verticalScrollBar()->value();
        // Offsets are from the top of the payment area. Scrolled 400, area at 600, viewport 500:
        // top = 400 − 600 − 250 = −450, bottom = 400 − 600 + 500 + 250 = 550.
        top = scrolled - offset - seen / 2;
        bottom = scrolled - offset + seen + seen / 2;
    }
    constexpr int h = VQZfxqView::kHeight;
    // Entry k stands at m_header + h * k; the first payment is in the card's own labels.
    const int first = qMax(1, (top - m_header) / h);
    const int last = bottom < m_header ? 0 : qMin(m_payments - 1, (bottom - m_header) / h);
    // Rows outside the band are dropped first, then missing rows inside it are built.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first < first || it->first > last) {
            dropEntry(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (int k = first; k <= last; ++k) {
        if (m_entries.count(k))
            continue;
        // Each row takes zfmxView's width at build time; relayout sets that width before calling
        // placeEntries.
        auto *entry = new VQZfxqView(QRect(0, m_header + h * k, zfmxView->width(), h), m_records.at(k).toObject(),
                                     zfmxView, m_withOther);
        platform::fillBackground(entry, Qt::white);
        entry->show();
        m_entries.emplace(k, entry);
    }
}

bool VQExperienceOrderCard::setPaymentState(const QJsonValue &paymentState)
{
    const QString text = PaymentTexts::stateText(paymentState);
    // An unknown state leaves the label unchanged and returns false.
    if (text.isEmpty())
        return false;
    isCanPaymentLab->setText(QStringLiteral("支付状态：") + text);
    // State 3 hides the help button; nothing here shows it again.
    if (jsonInt32(paymentState) == 3)
        helpButton->hide();
    return true;
}

int VQExperienceOrderCard::paymentAreaHeight() const
{
    return m_header + VQZfxqView::kHeight * m_payments;
}

void VQExperienceOrderCard::setPaymentAreaShown(bool shown)
{
    zfmxView->setVisible(shown);
    relayout();
}

void VQExperienceOrderCard::togglePaymentArea()
{
    // Unfolds when hidden and folds otherwise, swapping the icon and spoken name to match.
    const bool show = zfmxView->isHidden();
    openButton->setIcon(platform::imageNamed(show ? QStringLiteral("icon-shouqi") : QStringLiteral("icon-xiala"),
                                             QSize(20, 20)));
    openButton->setAccessibleName(show ? QStringLiteral("收起支付明细") : QStringLiteral("展开支付明细"));
    setPaymentAreaShown(show);
}

int VQExperienceOrderCard::relayout()
{
    // Width follows the parent, or 375 without one.
    const int w = parentWidget() ? parentWidget()->width() : 375;
    const int inner = w - 20;
    introduceView->relayout(inner, 8);
    introduceView->move(10, 10);
    // Order lines.
    int oy = 6;
    for (QLabel *l : {channelOrderCodeLab, contactNameLab, contactCellPhoneLab, emailLab, orderDate, qtyLab,
                      orderPriceLab, paidAmountLab, stateLab}) {
        l->setGeometry(10, oy, inner - 20, kLine);
        oy += kLine;
    }
    orderBox->setGeometry(10, introduceView->geometry().bottom() + 11, inner, oy + 6);
    // Payment state with its help and fold buttons.
    stateRow->setGeometry(10, orderBox->geometry().bottom() + 11, inner, 40);
    isCanPaymentLab->setGeometry(10, 8, 180, kLine);
    // Both buttons are placed from the row's right edge.
    helpButton->setGeometry(inner - 100, 6, 90, 28);
    openButton->setGeometry(inner - 130, 6, 28, 28);
    int bottom = stateRow->geometry().bottom() + 1;
    // Payment area.
    const int entryTop = m_header;
    // The first payment's lines start below the header, 22 pixels apart.
    paymentDateLab->setGeometry(10, entryTop + 3, inner - 20, 22);
    paymentAmountLab->setGeometry(10, entryTop + 25, inner - 20, 22);
    paymentTypeLab->setGeometry(10, entryTop + 47, inner - 20, 22);
    paymentMethodLab->setGeometry(10, entryTop + 69, inner - 20, 22);
    // A folded area keeps its place below the state row at 1 pixel, so placeEntries still measures
    // its position, but the card's bottom leaves it out.
    if (!zfmxView->isHidden()) {
        zfmxView->setGeometry(10, bottom + 10, inner, paymentAreaHeight());
        bottom = zfmxView->geometry().bottom() + 1;
    } else {
        zfmxView->setGeometry(10, bottom + 10, inner, 1);
    }
    // placeEntries runs last, as it reads zfmxView's final position and width.
    resize(w, bottom);
    placeEntries();
    return bottom;
}
