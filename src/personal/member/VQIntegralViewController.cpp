/*
 * A points screen: a header with the total and a link to the rules, over a table of point changes
 * loaded page by page from the shared download manager. request records the page it asks for,
 * makes this the delegate and sends. selectedIntegralListDelegate consumes that pending page,
 * appends its records, and only then moves m_pageNo. The table reads m_dataArray through the
 * source overrides. A footer with a "more" button appears while pages taken times 20 is below the
 * server's total.
 */
#include "VQIntegralViewController.h"

#include "JsonText.h"
#include "NavigationController.h"
#include "ReplyCheck.h"
#include "VQDownloadManager.h"
#include "VQIntegralCell.h"
#include "VQMemberCardStyle.h"
#include "VQRegisterDelegateViewController.h"
#include "zrAllTools.h"

#include <QFontMetrics>
#include <QJsonObject>

namespace {
constexpr int kHeaderHeight = 90;

// The label and showTotal's measuring share this font, so the measured width fits the drawn text.
QFont totalFont()
{
    QFont f;
    f.setPixelSize(30);
    return f;
}
} // namespace

VQIntegralViewController::VQIntegralViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQIntegralViewController"));
}

VQIntegralViewController::~VQIntegralViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQIntegralViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int w = width();

    // The total with its measure word and caption, and the link to the rules.
    miaoshuLabel = VQMemberCardStyle::label(this, QStringLiteral("miaoshuLabel"), QString(), QRect(15, 10, 100, 20), 14,
                                            QColor(102, 102, 102));
    integralLabel = VQMemberCardStyle::label(this, QStringLiteral("integralLabel"), QString(), QRect(15, 34, 100, 40),
                                             30, QColor(120, 47, 151));
    integralLabel->setFont(totalFont());
    geLabel = VQMemberCardStyle::label(this, QStringLiteral("geLabel"), QString(), QRect(115, 52, 60, 20), 14,
                                       QColor(102, 102, 102));
    integralButton = new QPushButton(this);
    integralButton->setObjectName(QStringLiteral("integralButton"));
    integralButton->setGeometry(w - 95, 10, 80, 24);
    integralButton->setFlat(true);
    connect(integralButton, &QPushButton::clicked, this, [this] { tapIntegralButton(); });

    auto *noData = new QLabel(this);
    noData->setObjectName(QStringLiteral("noDataImageView"));
    noData->setGeometry(0, kHeaderHeight, w, 200);
    noDataImageView = noData;

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(0, kHeaderHeight, w, height() - kHeaderHeight);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);
    // The table is raised over the no-data label, which occupies the same place.
    tableView->raise();

    // Both stay hidden until a successful reply; an empty history leaves both hidden.
    noDataImageView->hide();
    tableView->hide();
    // This resets to page 1 with no rows before the first request.
    m_dataArray = QJsonArray();
    m_pageNo = 1;

    // Underlined brand-coloured link text.
    integralButton->setText(QStringLiteral("积分规则"));
    QFont uf = integralButton->font();
    uf.setUnderline(true);
    uf.setPixelSize(14);
    integralButton->setFont(uf);
    integralButton->setStyleSheet(
        QStringLiteral("QPushButton{color:rgb(120,47,151);border:none;background:transparent;}"));

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    liebiao();
}

void VQIntegralViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(0, kHeaderHeight, width(), height() - kHeaderHeight);
}

void VQIntegralViewController::liebiao()
{
    // Asks for m_pageNo itself; m_pageNo stays unchanged until a reply arrives.
    request(m_pageNo);
}

void VQIntegralViewController::addMoreData()
{
    // Asks for the next page without advancing; m_pageNo moves only when a successful reply for it
    // arrives.
    request(m_pageNo + 1);
}

void VQIntegralViewController::request(int pageNo)
{
    // A newer request overwrites the pending page, so a reply takes the page of the latest
    // request.
    m_pendingPage = pageNo;
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectedIntegralListWithPageNo(pageNo, 0);
}

void VQIntegralViewController::tapIntegralButton()
{
    auto *viewer = new VQRegisterDelegateViewController;
    viewer->setTitle(QStringLiteral("积分规则"));
    viewer->type = VQRegisterDelegateViewController::PointsRules;
    if (auto *nav = navigationController())
        nav->pushViewController(viewer, true);
    else
        delete viewer;
}

void VQIntegralViewController::selectedIntegralListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // Without a request under way this repeats a page already taken (a second tap on more).
    const std::optional<int> answered = m_pendingPage;
    // The pending page is cleared before any return, so a second reply for the same request adds
    // nothing.
    m_pendingPage.reset();

    const int code = reply::code(reply);
    // Code 501 goes to zrAllTools::qiangzhiLogutOutWith, and nothing else on the screen changes.
    if (code == 501) {
        zrAllTools::qiangzhiLogutOutWith(this);
        return;
    }
    if (code != 200) {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
        // A failed reply shows the last total from a successful reply, or "0" before any.
        showTotal(m_knownTotal.value_or(QStringLiteral("0")));
        return;
    }
    if (!answered)
        return;

    m_pageNo = *answered;
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    // pageRecords caps the rows at kPageSize, so one reply adds at most 20 rows.
    for (const QJsonValue &v : pageRecords(reply, kPageSize)) // the page asked for, at most
        m_dataArray.append(v);
    m_totalCount = jsonInt32(result.value(QStringLiteral("totalRecord")));
    // A missing or null total reads as none.
    QString total = displayText(result.value(QStringLiteral("integralCount")));
    if (total.isEmpty())
        total = QStringLiteral("0");
    // With no history at all the total reads "0".
    if (m_dataArray.isEmpty())
        total = QStringLiteral("0");
    m_knownTotal = total;
    showTotal(total);
    // An empty history stops here, which keeps both the no-data label and the table hidden.
    if (m_dataArray.isEmpty())
        return;
    noDataImageView->hide();
    tableView->show();
    tableView->reloadData();
}

void VQIntegralViewController::showTotal(const QString &text)
{
    // The text is measured in the same 30-pixel font. If the text is 54 wide, geLabel starts at 15
    // + 54 = 69.
    const int measured = QFontMetrics(totalFont()).boundingRect(QRect(0, 0, 100000, 40), Qt::TextSingleLine, text).width();
    integralLabel->setGeometry(integralLabel->x(), integralLabel->y(), measured, 40);
    integralLabel->setText(text);
    geLabel->setText(QStringLiteral("个"));
    miaoshuLabel->setText(QStringLiteral("积分"));
    const int x = integralLabel->x() + measured;
    // geLabel takes the rest of the width right after the digits.
    geLabel->setGeometry(x, geLabel->y(), width() - x, 20);
}

QWidget *VQIntegralViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    // ip.row stays within m_dataArray because numberOfRows returns its size.
    const QJsonObject record = m_dataArray.at(ip.row).toObject();
    auto *cell = table->dequeueReusableCell<VQIntegralCell>(QStringLiteral("points"));
    const QJsonValue remark = record.value(QStringLiteral("remark"));
    // A remark that is not a string, including null, shows as empty.
    cell->tNameLabel->setText(remark.isString() ? shownText(remark.toString()) : QString());
    cell->tIntegralLabel->setText(labelText(record.value(QStringLiteral("integral"))));
    cell->tTimeLabel->setText(labelText(record.value(QStringLiteral("integralDate"))));
    return cell;
}

QWidget *VQIntegralViewController::viewForFooter(platform::TableView *, int)
{
    // With page 2 and a total of 45, 40 < 45, so the footer shows. At page 3, 60 >= 45, so there
    // is none; heightForFooter uses the same test.
    if (!hasMore())
        return nullptr;
    const int w = width();
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("integralFooter"));
    footer->setFixedSize(w, 20);
    auto *more = new QPushButton(QStringLiteral("查看更多"), footer);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setGeometry(w - 110, 0, 100, 20);
    more->setFlat(true);
    QFont f = more->font();
    f.setPixelSize(14);
    more->setFont(f);
    more->setStyleSheet(QStringLiteral("QPushButton{color:rgb(31,99,225);border:none;background:transparent;}"));
    // The "more" button calls addMoreData, which asks for m_pageNo + 1.
    connect(more, &QPushButton::clicked, this, [this] { addMoreData(); });
    return footer;
}
