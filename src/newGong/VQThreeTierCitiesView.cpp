#include "VQThreeTierCitiesView.h"

#include "Accessible.h"
#include "JsonText.h"
#include "KeyboardFocus.h"
#include "Log.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TextRow.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "zrAllTools.h"

#include <QApplication>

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
        focusFirstRow();
    }
}

void VQThreeTierCitiesView::focusFirstRow()
{
    // The column that just filled is where the choosing from the keyboard goes on: the focus
    // comes to its first row from the column before it, or from the columns themselves, which
    // held it while this one loaded.
    if (!platform::keyboardInUse())
        return;
    QWidget *focus = QApplication::focusWidget();
    QWidget *columns = parentWidget();
    if (!focus || !columns || (focus != columns && !columns->isAncestorOf(focus)))
        return;
    platform::focusLedTo(tableView->rowWidget({0, 0}));
}

int VQThreeTierCitiesView::numberOfRows(platform::TableView *, int)
{
    return int(levelArray().size());
}

QWidget *VQThreeTierCitiesView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // 14-point names; the mark where another column follows.
    auto *cell = new platform::TextRow(14);
    cell->setObjectName(QStringLiteral("VQRegionCell"));
    const QJsonObject row = levelArray().at(ip.row).toObject();
    const QJsonValue name = row.value(QStringLiteral("name"));
    cell->setText(name.isString() ? shownText(name.toString(), 40) : QString());
    cell->setShowsDisclosure(levelFlag == 1 || levelFlag == 2);
    // The table's row around it is the list item (one Tab stop, named and chosen by this text).
    platform::setAccessibleRole(cell, QAccessible::StaticText);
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
