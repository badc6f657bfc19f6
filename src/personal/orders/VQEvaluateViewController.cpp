/*
 * Builds the service-evaluation screen for one order and fills it from server replies. viewDidLoad
 * lays out three satisfaction options, a text field, a star-row table and a submit button, hides
 * them behind a loading notice, and asks for either the kind's item list (write mode, isCommit) or
 * the stored evaluation (read mode). The reply handlers fill dataArray and itemStars through
 * readItems, then size the scroll content with layoutWrite or layoutRead. itemStars is shared
 * state: star taps write it, and cellForRow and evlauteStarArray read it. The table is only one
 * viewport high and is moved over the rows' frame by placeTable as the outer area scrolls.
 */
#include "VQEvaluateViewController.h"

#include "JsonText.h"
#include "Keyboard.h"
#include "KeyboardFocus.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQFramedStyle.h"
#include "VQLoginKit.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QFontMetricsF>
#include <QHash>
#include <QJsonObject>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

// The placeholder is written into the field as real text, so checkOptin treats text equal to it as
// no input.
const QString VQEvaluateViewController::kPlaceholder =
    QStringLiteral("您的评价对我们很重要，请在这里写下您的评价。(可输入500字)");

namespace {
constexpr int kTextTop = 40;
constexpr int kTextHeight = 100;
// 40 + 100 + 10 = 150: in write mode the rows start 10 px under the text field.
constexpr int kTableTop = kTextTop + kTextHeight + 10;

// A stored text was at most kMaxLength when written; a longer one is cut well past that.
QString storedContent(const QJsonObject &stored)
{
    // The limit passed is 4 × 500 = 2000 UTF-16 units.
    return shownText(displayText(stored.value(QStringLiteral("content"))), 4 * VQEvaluateViewController::kMaxLength);
}

// Same 14 px size as the text field and the cell labels, so measuring with it matches what is
// drawn.
QFont itemFont()
{
    QFont f;
    f.setPixelSize(14);
    return f;
}

// The name column's width: the widest name as QFontMetricsF lays it out, in whole pixels,
// for at most kLaidOut names laid out however long the list and however its names look.
// Each name first gets a bound from its characters' advances, each character looked up once
// and not shaped: for CJK ideographs and kana their advance (each an em square, untouched by
// its neighbours); for other letters, digits, punctuation and spaces of left-to-right text
// their advance and kSlack (kerning and ligatures narrow such a run; the slack covers the
// little a font's contextual forms may widen it); for any other character (marks, controls,
// scripts whose shaping reorders, splits or joins) room for three glyphs, or a tab stop for
// a tab. Then names are laid out, the widest bound first, until no bound left can widen the
// column: a list of CJK names is done with one. Past kLaidOut names (a long list of names
// that only shaping tells apart) the column takes the widest bound left: wider than the
// widest name, never narrower.
class NameColumn
{
public:
    // m_em is the 14 px size, used as the least width a shaped character is counted at.
    NameColumn()
        : m_metrics(itemFont()),
          m_em(itemFont().pixelSize())
    {
    }

    // Example: names "服务" and "态度好", with each ideograph advancing 14, get bounds 28 and 42. "态度好"
    // is laid out first, giving 42. The next bound, 28, cannot widen the column, so the result is
    // 42 after one layout.
    int width(const QStringList &names)
    {
        // Each bound keeps its name's index, so the name can still be laid out once its bound
        // reaches the heap top.
        QList<std::pair<qreal, qsizetype>> bounds;
        bounds.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            bounds.append({bound(names.at(i)), i});
        const auto less = [](const auto &a, const auto &b) { return a.first < b.first; };
        // A max-heap on the bound, so front() is always the widest bound left.
        std::make_heap(bounds.begin(), bounds.end(), less);
        int column = 0;
        // Bounds are upper limits, so once the largest left is no wider than the column, no
        // remaining name can widen it. An empty list returns 0.
        for (int laidOut = 0; !bounds.isEmpty() && qCeil(bounds.front().first) > column; ++laidOut) {
            // After 200 layouts, the widest bound left is returned: it is at least every remaining
            // name's real width.
            if (laidOut == kLaidOut)
                return qCeil(bounds.front().first);
            column = qMax(column, qCeil(m_metrics.horizontalAdvance(names.at(bounds.front().second))));
            // pop_heap moves the top to the back, where removeLast drops it.
            std::pop_heap(bounds.begin(), bounds.end(), less);
            bounds.removeLast();
        }
        return column;
    }

    static constexpr int kLaidOut = 200;

private:
    // Each UTF-16 unit's share is computed once per NameColumn and cached, so repeated characters
    // cost one lookup.
    qreal bound(const QString &name)
    {
        qreal sum = 0;
        for (QChar c : name) {
            auto it = m_shares.constFind(c.unicode());
            if (it == m_shares.cend())
                it = m_shares.insert(c.unicode(), share(c));
            sum += *it;
        }
        return sum;
    }

    // The most a character may add to a name's width.
    qreal share(QChar c) const
    {
        // A tab's width depends on where it falls, so it is counted as a whole tab stop.
        if (c == QLatin1Char('\t'))
            return kTabStop;
        // Looked up without shaping (a non-spacing mark counts 0 here).
        const qreal advance = m_metrics.horizontalAdvance(c);
        switch (kind(c)) {
        case Kind::Square:
            return advance;
        case Kind::Narrowing:
            return advance + kSlack;
        case Kind::Shaped:
            break;
        }
        // Example: a combining mark with advance 0 counts 3 × 14 = 42 px.
        return 3 * qMax(advance, m_em);
    }

    enum class Kind { Square, Narrowing, Shaped };
    static Kind kind(QChar c)
    {
        // Each half of a surrogate pair is counted as Shaped on its own, so a pair adds at least
        // 84 px.
        if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format || c.category() == QChar::Other_Control)
            return Kind::Shaped;
        // Only left-to-right and neutral directions go on to the script test; right-to-left text
        // is Shaped.
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return Kind::Shaped;
        }
        switch (c.script()) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
            return Kind::Square;
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            return Kind::Narrowing;
        default:
            return Kind::Shaped;
        }
    }

    static constexpr qreal kSlack = 1.0 / 32;
    static constexpr qreal kTabStop = 80; // Qt's default: a tab goes on to the next multiple
    QFontMetricsF m_metrics;
    qreal m_em;
    // Keyed by UTF-16 unit. readItems makes a new NameColumn each time, so the cache does not
    // outlive one width call.
    QHash<char16_t, qreal> m_shares;
};
} // namespace

VQEvaluateViewController::VQEvaluateViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQEvaluateViewController"));
}

VQEvaluateViewController::~VQEvaluateViewController()
{
    VQLoginKit::releaseClient(this);
}

void VQEvaluateViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    constexpr int W = platform::Window::kWidth;

    superScrollView = new QScrollArea(this);
    superScrollView->setObjectName(QStringLiteral("superScrollView"));
    superScrollView->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(superScrollView);
    // Not resizable: the content's height is set only by setContentHeight.
    superScrollView->setWidgetResizable(false);
    superScrollView->setGeometry(rect());
    platform::setPaletteColor(superScrollView->viewport(), QPalette::Window, backgroundColor());
    scrollContentView = new QWidget;
    scrollContentView->setObjectName(QStringLiteral("scrollContentView"));
    scrollContentView->resize(W, height());
    superScrollView->setWidget(scrollContentView);

    topSuperView = new QWidget(scrollContentView);
    topSuperView->setObjectName(QStringLiteral("topSuperView"));
    platform::fillBackground(topSuperView, Qt::white);
    fView = new QWidget(topSuperView);
    fView->setObjectName(QStringLiteral("fView"));
    sView = new QWidget(topSuperView);
    sView->setObjectName(QStringLiteral("sView"));
    tView = new QWidget(topSuperView);
    tView->setObjectName(QStringLiteral("tView"));

    nodeTextView = new QPlainTextEdit(scrollContentView);
    nodeTextView->setObjectName(QStringLiteral("nodeTextView"));
    nodeTextView->setGeometry(10, kTextTop, W - 20, kTextHeight);
    QFont f = nodeTextView->font();
    f.setPixelSize(14);
    nodeTextView->setFont(f);
    nodeTextView->setPlainText(kPlaceholder);
    platform::applyTouchScrolling(nodeTextView);
    // Gray marks the placeholder; read mode switches the text to black.
    setTextColor(Qt::gray);

    contentLabel = new QLabel(scrollContentView);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->hide();

    tableView = new platform::TableView(platform::TableView::Plain, scrollContentView);
    tableView->setObjectName(QStringLiteral("tableView"));
    // Zero high until setRowsFrame gives the rows a frame.
    tableView->setGeometry(0, kTableTop, W, 0);
    tableView->setBackgroundColor(Qt::white);
    m_rowsTop = kTableTop;
    // Outer scrolling moves the table over the rows' frame.
    connect(superScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeTable(); });
    // Scrolling inside the table is passed on to the outer area, unless placeTable itself caused
    // it.
    connect(tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { tableScrolled(v); });

    commitButton = new QPushButton(QStringLiteral("提交评价"), scrollContentView);
    commitButton->setObjectName(QStringLiteral("commitButton"));
    commitButton->setGeometry(25, kTableTop + 8, W - 50, 40);
    connect(commitButton, &QPushButton::clicked, this, [this] { tapCommitButton(); });

    mLengthWidth = 0;
    itemStars.clear();
    // Write mode builds the options up front, with the first one (code 10) chosen.
    if (isCommit)
        initViewWithDic(nullptr);

    // Every part stays hidden until a reply handler shows it. A 500 or 501 on the item list, or
    // any failed stored-evaluation reply, leaves them hidden.
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    topSuperView->hide();
    nodeTextView->hide();
    tableView->hide();
    commitButton->hide();

    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // Replies come back to this object's delegate methods.
    client->setDelegate(this);
    if (isCommit) {
        client->selectedEvaluateListWithType(evaluateType);
        VQFramedStyle::keepHint(nodeTextView, kPlaceholder);
    } else {
        client->selectedEvaluateWithType(evaluateType, orderId);
    }
}

void VQEvaluateViewController::setTextColor(const QColor &c)
{
    VQFramedStyle::apply(nodeTextView, VQFramedStyle::fieldBorder(), c);
}

void VQEvaluateViewController::initViewWithDic(const QJsonObject *stored)
{
    constexpr int W = platform::Window::kWidth;
    topSuperView->setGeometry(0, 0, W, 30);
    // Three equal columns; the last takes the remainder. A width of 320 gives 106, 106 and 108.
    const int third = W / 3;
    fView->setGeometry(0, 0, third, 30);
    sView->setGeometry(third, 0, third, 30);
    tView->setGeometry(2 * third, 0, W - 2 * third, 30);
    // Write mode starts at 10. Read mode takes the stored code; a code other than 10, 20 or 30
    // highlights no option.
    satisfaction = stored ? jsonInt32(stored->value(QStringLiteral("satisfaction"))) : 10;

    const struct
    {
        QWidget *part;
        const char *text;
        int code;
    } options[] = {{fView, "满意", 10}, {sView, "一般", 20}, {tView, "不满意", 30}};
    for (const auto &o : options) {
        // Removes any option view built earlier, so a second call replaces the views instead of
        // stacking them.
        qDeleteAll(o.part->findChildren<VQEvaluateSelectView *>(Qt::FindDirectChildrenOnly));
        auto *v = new VQEvaluateSelectView(o.part);
        v->setDelegate(this);
        // Centres the 70 px view in its third: a 106 px third puts it at x = 18.
        v->setGeometry(third / 2 - 35, 0, 70, 30);
        v->tLabel->setText(QString::fromUtf8(o.text));
        v->setHighlighted(o.code == satisfaction);
        // In read mode the options ignore the mouse.
        v->setAttribute(Qt::WA_TransparentForMouseEvents, stored != nullptr);
        v->show();
    }
    // The three options are one Tab stop; an arrow chooses the one it moves to, as a radio
    // group's does.
    platform::setChoiceGroup(topSuperView, [](QWidget *option) {
        auto *v = qobject_cast<VQEvaluateSelectView *>(option);
        // tap() toggles, so a highlighted option is skipped: tapping it would unhighlight it.
        if (v && !v->isHighlighted())
            v->tap();
    });

    // A stored evaluation makes the text black, read-only, mouse-transparent and unfocusable.
    if (stored) {
        nodeTextView->setPlainText(storedContent(*stored));
        setTextColor(Qt::black);
        nodeTextView->setReadOnly(true);
        nodeTextView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        nodeTextView->setFocusPolicy(Qt::NoFocus);
    }
    VQFramedStyle::applyButton(commitButton);
    contentLabel->hide();
    nodeTextView->show();
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);
}

VQEvaluateSelectView *VQEvaluateViewController::optionView(int code) const
{
    // Any code other than 10, 20 or 30 yields nullptr.
    QWidget *part = code == 10 ? fView : code == 20 ? sView : code == 30 ? tView : nullptr;
    return part ? part->findChild<VQEvaluateSelectView *>() : nullptr;
}

void VQEvaluateViewController::selectedEvaluateListDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    if (reply::code(reply) == 200) {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        // A non-array result means no items: the rows get zero height and a tip is shown, but the
        // form still appears.
        if (result.isArray()) {
            readItems(result.toArray(), false);
            tableView->reloadData();
        } else {
            setRowsFrame(m_rowsTop, 0);
            zrAllTools::showTipTextOnWindow(QStringLiteral("暂无评价项目"));
        }
        layoutWrite();
    } else {
        const int code = reply::code(reply);
        reply::checkWith500(reply, this, false);
        // Other error codes fall through and show the form after checkWith500 has handled the
        // reply.
        if (code == 500 || code == 501)
            return;
    }
    topSuperView->show();
    nodeTextView->show();
    tableView->show();
    commitButton->show();
}

void VQEvaluateViewController::selectedEvaluateDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    if (!reply::checkWith500(reply, this, false))
        return;
    const QJsonObject stored = reply.value(QStringLiteral("result")).toObject();
    // Cleared first, so a stored evaluation without items gets zero rows.
    dataArray = QJsonArray();
    initViewWithDic(&stored);
    const QJsonValue items = stored.value(QStringLiteral("evaluationItemList"));
    // The text shows in any case; the satisfaction and the items when the stored evaluation has them.
    nodeTextView->show();
    topSuperView->show();
    if (items.isArray()) {
        readItems(items.toArray(), true);
        tableView->reloadData();
        tableView->show();
    }
    contentLabel->hide();
    // Read mode never submits.
    commitButton->hide();
    layoutRead(storedContent(stored));
}

void VQEvaluateViewController::readItems(const QJsonArray &items, bool storedStars)
{
    dataArray = items;
    itemStars.clear();
    itemStars.reserve(items.size());
    QStringList names;
    names.reserve(items.size());
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        names.append(labelText(item.value(QStringLiteral("evaluationItem"))));
        // Stored stars default to 0 when missing; write mode starts every item at 5.
        itemStars.append(storedStars ? jsonInt32(item.value(QStringLiteral("star")), 0) : 5);
    }
    // The name column is as wide as the widest name.
    mLengthWidth = qMax<qreal>(mLengthWidth, NameColumn().width(names));
}

QJsonArray VQEvaluateViewController::evlauteStarArray() const
{
    QJsonArray list;
    // readItems sets dataArray and itemStars to the same length, so index i pairs item i's id with
    // its stars.
    for (qsizetype i = 0; i < itemStars.size(); ++i)
        list.append(QJsonObject{{QStringLiteral("evaluationItemId"), dataArray.at(i).toObject().value(QStringLiteral("id"))},
                                {QStringLiteral("star"), itemStars.at(i)}});
    return list;
}

void VQEvaluateViewController::layoutWrite()
{
    const int rows = int(dataArray.size());
    // Example with 3 rows from y 150: 120 px of rows, the button at 278, content 120 + 200 = 320.
    setRowsFrame(m_rowsTop, rows);
    commitButton->move(commitButton->x(), m_rowsTop + m_rowsHeight + 8);
    setContentHeight(m_rowsHeight + 200);
}

void VQEvaluateViewController::layoutRead(const QString &content)
{
    const int rows = int(dataArray.size());
    const QRectF measured = QFontMetricsF(itemFont()).boundingRect(QRectF(0, 0, platform::Window::kWidth - 20, 1e6),
                                                                  Qt::TextWordWrap, content);
    // The measured height plus 15 px of padding. The field only grows: below 100 it keeps its 100
    // px.
    const int textHeight = int(qCeil(measured.height())) + 15;
    if (textHeight > kTextHeight)
        nodeTextView->setGeometry(nodeTextView->x(), nodeTextView->y(), platform::Window::kWidth - 20, textHeight);
    // bottom() is y + height − 1, so +1 puts the rows right under the field, at 140 for an
    // unchanged field.
    setRowsFrame(nodeTextView->geometry().bottom() + 1, rows);
    setContentHeight(m_rowsHeight + 100 + nodeTextView->height());
}

void VQEvaluateViewController::setRowsFrame(int top, int rows)
{
    m_rowsTop = top;
    // The content stays within what a widget can be high, whatever the count.
    m_rowsHeight = int(qMin<qint64>(qint64(rows) * 40, 8'000'000));
    placeTable();
}

void VQEvaluateViewController::placeTable()
{
    if (!tableView || !superScrollView)
        return;
    const int seen = superScrollView->viewport()->height();
    // Never taller than the rows, and otherwise as high as the viewport, with 40 px as the least.
    const int height = qMin(m_rowsHeight, qMax(seen, 40));
    // Example: rows at 150, 1000 high, viewport 600, outer scroll 400. The offset is 250, so the
    // table sits at 400 and scrolls to 250 to show rows 250–850 of the frame.
    const int offset = qBound(0, superScrollView->verticalScrollBar()->value() - m_rowsTop, m_rowsHeight - height);
    // m_placing stops the table's own valueChanged from calling tableScrolled and feeding back.
    m_placing = true;
    tableView->setGeometry(0, m_rowsTop + offset, platform::Window::kWidth, height);
    tableView->verticalScrollBar()->setValue(offset);
    m_placing = false;
}

void VQEvaluateViewController::tableScrolled(int offset)
{
    if (m_placing)
        return;
    // A drag on the rows (or a row brought into view) scrolls the whole screen with them.
    superScrollView->verticalScrollBar()->setValue(m_rowsTop + offset);
    // Called again in case the outer value did not change (clamped or equal), since then no
    // valueChanged signal fires.
    placeTable();
}

void VQEvaluateViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (superScrollView) {
        // Keeps the scroll area filling the view, and refits the table to the new viewport height.
        superScrollView->setGeometry(rect());
        placeTable();
    }
}

void VQEvaluateViewController::setContentHeight(int h)
{
    superScrollView->setGeometry(rect());
    scrollContentView->setGeometry(0, 0, platform::Window::kWidth, h);
    placeTable();
}

QWidget *VQEvaluateViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A new cell on every call; its label column is mLengthWidth rounded up.
    auto *cell = new VQEvaluateStarCell(int(qCeil(mLengthWidth)));
    const QJsonObject item = dataArray.at(ip.row).toObject();
    cell->tLabel->setText(labelText(item.value(QStringLiteral("evaluationItem"))));
    cell->starView->setItemName(cell->tLabel->text());
    cell->indexPath = ip;
    cell->setDelegate(this);
    // A row built again after it scrolled away shows the stars chosen or stored for it.
    cell->starView->starNum = itemStars.value(ip.row);
    cell->starView->initStar();
    if (!isCommit)
        cell->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return cell;
}

void VQEvaluateViewController::didTapStarWithIndexPath(const platform::IndexPath &indexPath, int star)
{
    // Taps for rows outside itemStars are ignored.
    if (indexPath.row >= 0 && indexPath.row < itemStars.size())
        itemStars[indexPath.row] = star;
}

void VQEvaluateViewController::didTapEvaluateSelectViewWithView(VQEvaluateSelectView *view)
{
    // The tapped view has already highlighted itself in tap(); this records its code and
    // unhighlights the other two.
    for (int code : {10, 20, 30}) {
        VQEvaluateSelectView *v = optionView(code);
        if (v == view)
            satisfaction = code;
        else if (v)
            v->setHighlighted(false);
    }
}

void VQEvaluateViewController::tapHideKeyBoard()
{
    platform::endEditing(this);
}

void VQEvaluateViewController::mousePressEvent(QMouseEvent *event)
{
    // A press anywhere on the screen ends text editing before normal handling.
    tapHideKeyBoard();
    VQBaseViewController::mousePressEvent(event);
}

bool VQEvaluateViewController::checkOptin()
{
    const QString text = nodeTextView->toPlainText();
    // An empty field, or one still holding the placeholder, is refused.
    if (text.isEmpty() || text == kPlaceholder) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请输入您的评价"));
        return false;
    }
    if (text.length() > kMaxLength) { // UTF-16 code units
        zrAllTools::showTipTextOnWindow(QStringLiteral("评价内容不能超过500字"));
        return false;
    }
    return true;
}

void VQEvaluateViewController::tapCommitButton()
{
    if (!checkOptin())
        return;
    zrAllTools::showOnWindow(QStringLiteral("提交中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    client->setDelegate(this);
    // Sends the text, the chosen code and each item's stars; the reply arrives in
    // addEvaluateDelegate.
    client->addEvaluateWithType(evaluateType, orderId, nodeTextView->toPlainText(), satisfaction, evlauteStarArray());
}

void VQEvaluateViewController::addEvaluateDelegate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    if (!reply::checkWith500(reply, this, false))
        return;
    zrAllTools::showTipTextOnWindow(QStringLiteral("提交成功"));
    // The opener is told before this screen is popped.
    if (auto *d = m_delegate.get())
        d->didCommitEvaluate();
    // Pops only while this screen is on top, so another screen pushed since is not removed.
    if (auto *nav = navigationController(); nav && nav->topViewController() == this)
        nav->popViewController(true);
}
