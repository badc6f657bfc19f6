#include "VQThreeTierCitiesView.h"

#include "JsonText.h"
#include "Log.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQPendingGuard.h"
#include "zrAllTools.h"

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
    auto *cell = new platform::TableViewCell;
    QFont f = cell->textLabel()->font();
    f.setPixelSize(14);
    cell->textLabel()->setFont(f);
    cell->setShowsDisclosure(levelFlag == 1 || levelFlag == 2);
    const QJsonValue name = levelArray().at(ip.row).toObject().value(QStringLiteral("name"));
    cell->textLabel()->setText(name.isString() ? shownText(name.toString(), 40) : QString());
    return cell;
}

void VQThreeTierCitiesView::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.row < 0 || ip.row >= levelArray().size())
        return;
    const QJsonObject row = levelArray().at(ip.row).toObject();
    const QJsonValue id = row.value(QStringLiteral("id"));
    // A row without an id hands on the one chosen before.
    if (!id.isNull() && !id.isUndefined() && !id.isArray() && !id.isObject())
        ddd = jsonText(id);
    const QJsonValue name = row.value(QStringLiteral("name"));
    if (auto *d = m_delegate.get())
        d->didSelectedSelectCityWith(levelFlag, ddd, name.isString() ? name.toString() : QString());
}
