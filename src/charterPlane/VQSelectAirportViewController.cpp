#include "VQSelectAirportViewController.h"

#include "Accessible.h"
#include "Images.h"
#include "JsonText.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TextRow.h"
#include "VQDownloadManager.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QAction>
#include <QStringList>
#include <QToolButton>

namespace {
constexpr int kTopHeight = 64;
constexpr int kPageSize = 1000;

// Spaces and tabs only, from both ends.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}
const QString kAirportCell = QStringLiteral("airport");
} // namespace

VQSelectAirportViewController::VQSelectAirportViewController(QWidget *parent)
    : platform::ViewController(parent)
{
    setObjectName(QStringLiteral("VQSelectAirportViewController"));
    platform::setPaletteColor(this, QPalette::Window, QColor(238, 239, 240));
}

VQSelectAirportViewController::~VQSelectAirportViewController()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQSelectAirportViewController::viewDidLoad()
{
    // It shows no bar and no title, yet is read as a screen named by what it chooses, as a
    // titled screen is ("出发机场", then its search field).
    platform::setAccessibleRole(this, QAccessible::LayeredPane);
    setAccessibleName(title().isEmpty() ? QStringLiteral("选择机场") : title());
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("searchBar"));
    platform::fillBackground(m_topBar, QColor(120, 47, 151));
    m_topBar->setGeometry(0, 0, platform::Window::kWidth, kTopHeight);

    textField = new QLineEdit(m_topBar);
    textField->setObjectName(QStringLiteral("textField"));
    textField->setPlaceholderText(QStringLiteral("城市、机场名称或三字码"));
    textField->setGeometry(10, 26, 300, 30);
    textField->setClearButtonEnabled(true);
    QAction *search = textField->addAction(QIcon(platform::imageNamed(QStringLiteral("airportSearch"), QSize(16, 16))),
                                           QLineEdit::LeadingPosition);
    // The field's two picture buttons: the search mark and the clear button.
    for (QToolButton *b : textField->findChildren<QToolButton *>())
        b->setAccessibleName(b->defaultAction() == search ? QStringLiteral("搜索") : QStringLiteral("清除"));
    textField->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:none;border-radius:5px;"
                                            "font-size:14px;padding:0 4px;}"));
    connect(textField, &QLineEdit::textEdited, this, [this](const QString &t) { textFieldEditChanged(t); });
    // The clear button changes the text without an edit signal; it is a change all the same.
    connect(textField, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            textFieldEditChanged(t);
    });
    connect(textField, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });

    cancelButton = new QPushButton(QStringLiteral("取消"), m_topBar);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    platform::setCancelButton(cancelButton); // Escape leaves as it does
    cancelButton->setGeometry(315, 26, 56, 30);
    cancelButton->setFlat(true);
    cancelButton->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;font-size:15px;background:transparent;}"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { tapCancelButton(); });

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setObjectName(QStringLiteral("airportTable"));
    tableView->setBackgroundColor(Qt::white);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView->setSource(this);
    layoutTable();

    platform::observeKeyboardHeight(this, [this](int keyboardHeight) {
        m_keyboardHeight = keyboardHeight;
        layoutTable();
    });
}

void VQSelectAirportViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // The keyboard is up as soon as the screen shows, after a tap too (the screens' own start
    // gives no field the focus after a tap).
    platform::giveFocus(textField);
}

void VQSelectAirportViewController::resizeEvent(QResizeEvent *event)
{
    platform::ViewController::resizeEvent(event);
    layoutTable();
}

void VQSelectAirportViewController::layoutTable()
{
    if (tableView)
        tableView->setGeometry(0, kTopHeight, width(), qMax(0, height() - kTopHeight - m_keyboardHeight));
}

void VQSelectAirportViewController::textFieldEditChanged(const QString &text)
{
    const QString keyword = trimBlanks(text);
    if (keyword.isEmpty()) {
        // Nothing is being searched for any more: a late reply must not fill the list.
        seacherString.clear();
        if (dataArray)
            dataArray = QJsonArray();
        tableView->reloadData();
        return;
    }
    seacherString = keyword;
    search(keyword);
}

void VQSelectAirportViewController::textFieldShouldReturn()
{
    search(textField->text());
}

void VQSelectAirportViewController::search(const QString &keyword)
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    client->selectAirportInfomationWithKeyword(keyword, 1, kPageSize);
}

void VQSelectAirportViewController::selectAirportInfomationDelagate(const QJsonObject &reply, const QString &keyWord)
{
    if (reply::code(reply) != 200) {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
        return;
    }
    if (seacherString.isEmpty() || keyWord != seacherString)
        return; // an answer to an older keyword
    const QJsonArray list = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("list")).toArray();
    // A page of airports is kept as it came (shared, not copied); only one with other things
    // in it, or longer than a page, is sifted.
    const bool asItCame = list.size() <= kPageSize
                          && std::all_of(list.begin(), list.end(), [](const QJsonValueConstRef &v) { return v.isObject(); });
    if (asItCame) {
        dataArray = list;
    } else {
        QJsonArray rows;
        for (const QJsonValue &v : list) {
            if (v.isObject())
                rows.append(v);
            if (rows.size() >= kPageSize)
                break;
        }
        dataArray = rows;
    }
    tableView->reloadData();
}

QString VQSelectAirportViewController::rowText(const QJsonObject &airport)
{
    QStringList parts;
    for (const char *key : {"cityChnName", "chnName", "countryChnName"}) {
        const QJsonValue v = airport.value(QLatin1String(key));
        if (!v.isNull() && !v.isUndefined())
            parts.append(displayText(v));
    }
    return parts.join(u',');
}

int VQSelectAirportViewController::numberOfRows(platform::TableView *, int)
{
    return dataArray ? int(dataArray->size()) : 0;
}

QWidget *VQSelectAirportViewController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    // Rows of the 16-point text a standard cell shows, reused as the list scrolls.
    auto *cell = table->dequeueReusableCell<platform::TextRow>(kAirportCell, 16);
    cell->setObjectName(QStringLiteral("VQAirportCell"));
    cell->setText(rowText(dataArray->at(ip.row).toObject()));
    return cell;
}

void VQSelectAirportViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (!dataArray || ip.row < 0 || ip.row >= dataArray->size())
        return;
    const QJsonObject airport = dataArray->at(ip.row).toObject();
    if (VQSelectAirportDelegate *d = delegate())
        d->didSelectAirportWith(airport);
    dismissViewController(true);
}

void VQSelectAirportViewController::tapCancelButton()
{
    dismissViewController(true);
}
