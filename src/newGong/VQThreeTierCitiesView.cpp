#include "VQThreeTierCitiesView.h"

#include "Accessible.h"
#include "JsonText.h"
#include "Log.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "zrAllTools.h"

#include <QPainter>
#include <QStyle>

namespace {
// A label's text flags and the standard cell's measures: margins 15 and 10, spacing 10.
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;
constexpr int kLeft = 15;
constexpr int kRight = 10;
constexpr int kSpacing = 10;
const QString kDisclosure = QStringLiteral("›");

// The width a plain label takes for the mark, measured once for the font rows have.
int markWidthFor(const QFont &font)
{
    static QString measured;
    static int width = -1;
    if (const QString key = font.key(); width < 0 || key != measured) {
        measured = key;
        width = QFontMetrics(font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft | Qt::TextExpandTabs, kDisclosure).width();
    }
    return width;
}
} // namespace

VQRegionCell::VQRegionCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQRegionCell"));
    // The row paints all of itself white: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::setAccessibleRole(this, QAccessible::ListItem);
}

void VQRegionCell::setRegion(const QString &text, bool showsDisclosure)
{
    m_text = text;
    m_disclosure = showsDisclosure;
    setAccessibleName(text);
    m_drawn = QPixmap();
    update();
}

// A column is painted again whole each time the form or a column next to it changes: the row
// is drawn once into a picture of itself and that picture is shown until the row changes.
void VQRegionCell::paintEvent(QPaintEvent *)
{
    platform::paintFromCache(this, m_drawn, [this](QPainter &p) { drawRow(p); });
}

void VQRegionCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange || event->type() == QEvent::EnabledChange)
        m_drawn = QPixmap();
    QWidget::changeEvent(event);
}

void VQRegionCell::drawRow(QPainter &p) const
{
    p.setPen(QColor(200, 199, 204));
    p.drawLine(kLeft, height() - 1, width(), height() - 1);
    QFont textFont = font();
    textFont.setPixelSize(14);
    QFont markFont = font();
    markFont.setPixelSize(22);
    // The text takes what the mark leaves; a longer name is cut at its edge.
    const int markWidth = m_disclosure ? markWidthFor(markFont) : 0;
    const int textWidth = width() - kLeft - kRight - (m_disclosure ? markWidth + kSpacing : 0);
    QStyle *s = style();
    if (!m_text.isEmpty()) {
        p.setFont(textFont);
        s->drawItemText(&p, QRect(kLeft, 0, textWidth, height()), kLabelFlags, palette(), isEnabled(), m_text,
                        QPalette::WindowText);
    }
    if (m_disclosure) {
        QPalette grey = palette();
        grey.setColor(QPalette::WindowText, QColor(142, 142, 147));
        p.setFont(markFont);
        s->drawItemText(&p, QRect(kLeft + textWidth + kSpacing, 0, markWidth, height()), kLabelFlags, grey, isEnabled(),
                        kDisclosure, QPalette::WindowText);
    }
}

VQThreeTierCitiesView::VQThreeTierCitiesView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQThreeTierCitiesView"));
    setGeometry(frame);
    platform::fillBackground(this, Qt::white);
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("regionTable"));
    tableView->setGeometry(0, 0, frame.width(), frame.height());
    tableView->setBackgroundColor(Qt::white);
    tableView->setSource(this);
    // A hairline on the right keeps the columns apart.
    auto *edge = new QWidget(this);
    edge->setObjectName(QStringLiteral("columnEdge"));
    edge->setGeometry(frame.width() - 1, 0, 1, frame.height());
    platform::fillBackground(edge, QColor(201, 202, 203));
    m_load = new VQPendingGuard(this);
}

VQThreeTierCitiesView::~VQThreeTierCitiesView()
{
    VQLoginKit::releaseClient(this);
}

QJsonArray &VQThreeTierCitiesView::levelArray()
{
    return levelFlag == 1 ? provinceArray : levelFlag == 2 ? cityArray : townArray;
}

const QJsonArray &VQThreeTierCitiesView::levelArray() const
{
    return levelFlag == 1 ? provinceArray : levelFlag == 2 ? cityArray : townArray;
}

void VQThreeTierCitiesView::loadData()
{
    tableView->hide();
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    const int level = levelFlag;
    const QJsonValue parent = parentId.isEmpty() ? QJsonValue() : QJsonValue(parentId);
    m_load->send(this, [&](VQDownloadManager &client) { client.selectedAdministrativeWithPage(1, 50, level, parent); });
}

void VQThreeTierCitiesView::selectedAdministrativeDelegate(const QJsonObject &reply)
{
    // Only this column's own request fills it.
    if (!m_load->isAnswering())
        return;
    if (reply::code(reply) == 501) {
        // The column stays blank; the address form around it deals with the session.
        zrAllTools::hidenHUD();
        return;
    }
    if (!reply::check(reply, nullptr))
        return;
    const QJsonValue list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list"));
    QJsonArray &rows = levelArray();
    rows = QJsonArray{};
    for (const QJsonValue &v : list.toArray()) {
        if (v.isObject())
            rows.append(v);
    }
    if (!rows.isEmpty()) {
        tableView->show();
        tableView->reloadData();
    }
}

int VQThreeTierCitiesView::numberOfRows(platform::TableView *, int)
{
    return int(levelArray().size());
}

QWidget *VQThreeTierCitiesView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQRegionCell;
    const QJsonObject row = levelArray().at(ip.row).toObject();
    const QJsonValue name = row.value(QStringLiteral("name"));
    cell->setRegion(name.isString() ? shownText(name.toString(), 40) : QString(), levelFlag == 1 || levelFlag == 2);
    platform::setAccessibleSelected(cell, isChosen(row));
    return cell;
}

bool VQThreeTierCitiesView::isChosen(const QJsonObject &row) const
{
    const QJsonValue id = row.value(QStringLiteral("id"));
    return !ddd.isEmpty() && !id.isNull() && !id.isUndefined() && !id.isArray() && !id.isObject() && jsonText(id) == ddd;
}

void VQThreeTierCitiesView::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.row < 0 || ip.row >= levelArray().size())
        return;
    const QJsonObject row = levelArray().at(ip.row).toObject();
    const QJsonValue id = row.value(QStringLiteral("id"));
    // A row without an id (a boolean is none) hands on the one chosen before.
    if (id.isDouble() || id.isString())
        ddd = jsonText(id);
    for (const platform::IndexPath &built : tableView->indexPathsForBuiltRows()) {
        if (built.row < levelArray().size())
            platform::setAccessibleSelected(tableView->cellForRow(built), isChosen(levelArray().at(built.row).toObject()));
    }
    const QJsonValue name = row.value(QStringLiteral("name"));
    if (auto *d = m_delegate.get())
        d->didSelectedSelectCityWith(levelFlag, ddd, name.isString() ? shownText(name.toString(), 40) : QString());
}
