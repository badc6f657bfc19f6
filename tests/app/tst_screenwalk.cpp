// Every screen the application registers, opened on the demo data over loopback HTTP and left
// again with its back button: each screen left is gone afterwards (no timer, carousel,
// delegate or panel keeps it alive) and the clock running on does not reach it. A second walk
// leaves each screen while its first requests still wait: no loading display stays behind.
// A third walk reads each screen as assistive technology does, the registered ones and those a
// tap pushes or shows (extraStops()): every button offered has a name, every name is plain
// text, what takes a tap reads as a control, an overlay reads as an alert or a dialog, and
// every text the screen draws is in an accessible name or value. What takes a tap is found by
// tapping it, once the screen is read (takesTaps()). A fourth walk works each kind of control
// a screen offers to assistive technology both through its action and with a tap in its
// middle, each on a fresh window and fresh demo data, and compares what the window then reads.
// The walks read the names from VQScreenRoutes, so a screen registered later walks along by itself.
#include "AppScreens.h"
#include "DemoHttpServer.h"
#include "DemoService.h"
#include "TestEnv.h"
#include "ServerEnv.h"
#include "VQBaseViewController.h"
#include "VQDownloadManager.h"
#include "WebFetch.h"
#include "VQOrderKinds.h"
#include "VQScreenRoutes.h"
#include "VQNewAddressController.h"
#include "VQThreeTierCitiesView.h"
#include "PlaneContrastList.h"
#include "VQAboutUSViewController.h"
#include "VQApplyViewController.h"
#include "VQCharterHistoryLegsViewController.h"
#include "VQCharterPlaneCommitViewController.h"
#include "VQConfirmOrderViewController.h"
#include "VQCouponListViewController.h"
#include "VQEditContactsViewController.h"
#include "VQEvaluateViewController.h"
#include "VQFeedBackViewController.h"
#include "VQFoundListViewController.h"
#include "VQHomePageViewController.h"
#include "VQIntegralViewController.h"
#include "VQListOfGoodsController.h"
#include "VQLoginViewController.h"
#include "VQMyPlaneInfoViewController.h"
#include "VQMyPlaneViewController.h"
#include "VQPersonalCareLegsViewController.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalOpportunityViewController.h"
#include "VQPersonalSetViewController.h"
#include "VQPersonalViewController.h"
#include "VQProductDetailsController.h"
#include "VQQiDongVideoViewController.h"
#include "VQQiDongYeViewController.h"
#include "VQRegisterDelegateViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQSelectAirportViewController.h"
#include "VQShareDoodleImageViewController.h"
#include "VQShippingAddressController.h"
#include "VQShoppingCartController.h"
#include "TableView.h"
#include "AlbumView.h"
#include "ImagePicker.h"
#include "MessagingAppOverlay.h"
#include "NavigationController.h"
#include "ProgressHUD.h"
#include "WalletApp.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QDate>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include "DemoCatalog.h"

#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <thread>
#include <vector>
#include <QTest>

using namespace vqtest;

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }

// A page that keeps the texts painted on it: a widget rendered here, without its children,
// gives the texts it draws itself. Drawing kept as a picture is drawn anew for a target that
// is not a bitmap, so cells that keep their drawing show their texts here too.
class TextRecorder final : public QPaintDevice
{
    class Engine final : public QPaintEngine
    {
    public:
        QStringList *texts;
        explicit Engine(QStringList *into)
            : QPaintEngine(AllFeatures)
            , texts(into)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            texts->append(item.text());
        }
        Type type() const override { return User; }
    };

public:
    QStringList texts;
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 96; // dots per inch
        }
    }

private:
    mutable Engine m_engine{&texts};
};

// A drawn text as a person reads it: without the marks that only steer the layout, without
// the ellipsis of a cut text; empty when it has no letter or digit (a mark like "›").
QString readable(QString text)
{
    text.remove(QChar(0x2060)).remove(QChar(0x200B));
    text = text.trimmed();
    while (text.endsWith(QChar(0x2026)))
        text.chop(1);
    text = text.trimmed();
    for (const QChar c : std::as_const(text)) {
        if (c.isLetterOrNumber())
            return text;
    }
    return {};
}

QString describe(const QWidget *w)
{
    QStringList path;
    for (const QWidget *at = w; at && !at->isWindow(); at = at->parentWidget()) {
        QString step = QString::fromLatin1(at->metaObject()->className());
        if (!at->objectName().isEmpty())
            step += QLatin1Char('#') + at->objectName();
        path.prepend(step);
        if (qobject_cast<const platform::ViewController *>(at))
            break;
    }
    return path.join(QStringLiteral(" > "));
}

// What a widget shows by itself (its children left out), and what a screen reader reads of it.
QImage ownPicture(QWidget *w)
{
    QImage picture(w->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    w->render(&picture, QPoint(), QRegion(), {});
    return picture;
}

QString ownReading(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    const QAccessible::State state = iface->state();
    return QStringLiteral("%1|%2|%3|%4%5%6").arg(iface->role()).arg(iface->text(QAccessible::Name), iface->text(QAccessible::Value))
        .arg(state.checked).arg(state.selected).arg(state.invisible);
}

// What a reader is told changed (platform::tellChange) shows as an undrawn notification that
// takes no tap: it lies over nothing.
bool isToldChange(const QWidget *w)
{
    return w->objectName() == QLatin1String("vqChangeTeller");
}

// What is on top of a window: the screens and overlays shown over its first screen (a pushed
// or presented screen, a sheet, an alert, a tip), the top one of a navigation included.
QList<QObject *> onTopOf(QWidget *window)
{
    QList<QObject *> out;
    for (QObject *child : window->children()) {
        auto *shown = qobject_cast<QWidget *>(child);
        if (!shown || !shown->isVisible() || isToldChange(shown))
            continue;
        out.append(shown);
        if (auto *nav = qobject_cast<platform::NavigationController *>(shown))
            out.append(nav->topViewController());
    }
    return out;
}

// The widget drawn at a point of a widget: its topmost shown child there, and so on down (also
// one that lets the taps through to what it lies in).
QWidget *shownAt(QWidget *w, QPoint at)
{
    const QObjectList &children = w->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (child && child->isVisible() && !child->isWindow() && child->geometry().contains(at))
            return shownAt(child, at - child->pos());
    }
    return w;
}

// Whether a widget takes taps, found by what a tap does, not by how it looks: a button takes
// them by Qt's own handling (not probed: that would press it); any other widget is tapped in
// its middle, the press and the release delivered to it alone (not passed on to what it lies
// in, as they are when it ignores them), and takes taps when the tap changes what is on top
// (a screen pushed or presented, a sheet, an alert or a tip shown), what a screen reader reads
// of it (its name, value or state: a tick) or what it draws itself (a tick that only
// repaints). What a tap changes elsewhere on the screen does not count: a background whose tap
// ends the editing is no control. A scrolling surface (a scroll area and its viewport) counts
// only by what is on top: a text view's caret blinks on its own. The probe really taps: run it
// once the screen has been read.
bool takesTaps(QWidget *w)
{
    // Taps pass through a widget transparent for them to what lies under it (a button's count).
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (qobject_cast<const QAbstractButton *>(w))
        return true;
    if (!w->isEnabled())
        return false;
    auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
    const bool scrolls = qobject_cast<QAbstractScrollArea *>(w) || (area && area->viewport() == w);
    QWidget *window = w->window();
    const QList<QObject *> onTop = onTopOf(window);
    const QImage picture = scrolls ? QImage() : ownPicture(w);
    const QString reading = scrolls ? QString() : ownReading(w);
    const QPointF centre = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(centre);
    const bool passesOn = !w->testAttribute(Qt::WA_NoMousePropagation);
    w->setAttribute(Qt::WA_NoMousePropagation, true);
    const QPointer<QWidget> alive(w);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (alive) {
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
    if (!alive)
        return true; // the tap took it away
    if (passesOn)
        w->setAttribute(Qt::WA_NoMousePropagation, false);
    return onTopOf(window) != onTop || (!scrolls && (ownReading(w) != reading || ownPicture(w) != picture));
}

// The roles a screen reader offers to press, tick or choose.
bool readsAsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role)
{
    QString out;
    QDebug(&out).noquote().nospace() << role;
    return out;
}

// Markup in a text that a screen reader would speak: a tag or an entity.
bool hasMarkup(const QString &text)
{
    static const QRegularExpression markup(
        QStringLiteral("<\\s*/?\\s*[A-Za-z][^<>]*>|&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
    return markup.match(text).hasMatch();
}

// What assistive technology reads of a window: for each object in its accessible tree, the
// names and values of its interface and of the object-less ones under it (a list's rows).
struct AccessibleReading
{
    QHash<const QObject *, QStringList> texts;
    QList<QAccessibleInterface *> buttons; // the visible ones
    QStringList markup;                    // names and descriptions that hold markup

    explicit AccessibleReading(QWidget *window)
    {
        QSet<QAccessibleInterface *> seen;
        walk(QAccessible::queryAccessibleInterface(window), window, seen);
    }

    void walk(QAccessibleInterface *iface, const QObject *owner, QSet<QAccessibleInterface *> &seen)
    {
        if (!iface || !iface->isValid() || seen.contains(iface))
            return;
        seen.insert(iface);
        if (iface->object())
            owner = iface->object();
        QStringList &into = texts[owner];
        // A field's hint (its placeholder) is its description.
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
            const QString text = iface->text(t);
            if (text.isEmpty())
                continue;
            into.append(text);
            if (t != QAccessible::Value && hasMarkup(text))
                markup.append(QStringLiteral("markup in \"%1\": %2").arg(text, describe(qobject_cast<const QWidget *>(owner))));
        }
        const auto *widget = qobject_cast<const QWidget *>(iface->object());
        if (widget && widget->isVisible() && !iface->state().invisible
            && (iface->role() == QAccessible::Button || qobject_cast<const QAbstractButton *>(widget)))
            buttons.append(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), owner, seen);
    }

    // Whether a text a widget draws is read out: by the widget, the rows under it, or a
    // widget it lies in (a cell whose name holds the texts of its parts).
    bool reads(const QWidget *w, const QString &text) const
    {
        for (const QObject *at = w; at; at = at->parent()) {
            for (const QString &name : texts.value(at)) {
                if (name.contains(text))
                    return true;
            }
        }
        return false;
    }
};

// What a screen reader reads of a window, one line per offered object in reading order: its
// role, name and value, and whether it is checked or selected. What a screen shows, as far
// as a listener can tell.
void readLines(QAccessibleInterface *iface, int depth, QStringList &out, QSet<QAccessibleInterface *> &seen)
{
    if (!iface || !iface->isValid() || seen.contains(iface) || iface->state().invisible)
        return;
    seen.insert(iface);
    const QAccessible::State state = iface->state();
    QString line = QString(depth, QLatin1Char(' ')) + roleName(iface->role()) + QStringLiteral(" \"")
                   + iface->text(QAccessible::Name) + QLatin1Char('"');
    if (const QString value = iface->text(QAccessible::Value); !value.isEmpty())
        line += QStringLiteral(" = \"%1\"").arg(value);
    if (state.checkable)
        line += state.checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    if (state.selected)
        line += QStringLiteral(" selected");
    out.append(line);
    for (int i = 0; i < iface->childCount(); ++i)
        readLines(iface->child(i), depth + 1, out, seen);
}

QStringList readingOf(QWidget *window)
{
    QStringList out;
    QSet<QAccessibleInterface *> seen;
    readLines(QAccessible::queryAccessibleInterface(window), 0, out, seen);
    return out;
}

// The action assistive technology offers to work a control (press, or toggle for a tick),
// else the empty text.
QString offeredAction(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        return {};
    for (const QString &name : actions->actionNames()) {
        if (name == QAccessibleActionInterface::pressAction() || name == QAccessibleActionInterface::toggleAction())
            return name;
    }
    return {};
}

// Where a finger lands to tap a control as it stands: the widget at its middle, when that is
// the control's own widget or lies in it (a list's row lies in its list); nullptr when
// something else covers the middle or it is off the window.
QWidget *fingerOn(QWidget *window, QAccessibleInterface *iface)
{
    QAccessibleInterface *owner = iface;
    while (owner && !owner->object())
        owner = owner->parent();
    auto *widget = owner ? qobject_cast<QWidget *>(owner->object()) : nullptr;
    const QRect area = iface->rect();
    if (!widget || area.isEmpty())
        return nullptr;
    QWidget *hit = window->childAt(window->mapFromGlobal(area.center()));
    return hit && (hit == widget || widget->isAncestorOf(hit)) ? hit : nullptr;
}

// Where a finger taps a control: its middle, or, where a control of its own lies there (a
// picture in a list's row that opens a viewer), the point nearest the middle that is the
// control's own, as a row's press taps the row itself.
QPoint tapPoint(QWidget *window, QAccessibleInterface *iface)
{
    QAccessibleInterface *owner = iface;
    while (owner && !owner->object())
        owner = owner->parent();
    auto *widget = owner ? qobject_cast<QWidget *>(owner->object()) : nullptr;
    const QRect area = iface->rect();
    const auto own = [&](const QPoint &global) {
        QWidget *hit = window->childAt(window->mapFromGlobal(global));
        if (!widget || !hit || (hit != widget && !widget->isAncestorOf(hit)))
            return false;
        for (QWidget *at = hit; at != widget; at = at->parentWidget()) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(at);
            if (read && !read->state().invisible && read->actionInterface()
                && !read->actionInterface()->actionNames().isEmpty())
                return false;
        }
        return true;
    };
    if (own(area.center()))
        return area.center();
    QPoint best = area.center();
    qint64 nearest = -1;
    for (int y = area.top() + 2; y < area.bottom(); y += 4) {
        for (int x = area.left() + 2; x < area.right(); x += 4) {
            const QPoint at(x, y);
            const qint64 away = qint64((at - area.center()).manhattanLength());
            if ((nearest < 0 || away < nearest) && own(at)) {
                nearest = away;
                best = at;
            }
        }
    }
    return best;
}

// A control offered on a window: where it is in the accessible tree (the child indexes from
// the window down), and what it is, to try each kind once per screen.
struct Offered
{
    QList<int> path;
    QString kind;
};

void findOffered(QWidget *window, QAccessibleInterface *iface, QList<int> &path, QList<Offered> &out, QSet<QString> &kinds,
                 QSet<QAccessibleInterface *> &seen)
{
    if (!iface || !iface->isValid() || seen.contains(iface) || iface->state().invisible)
        return;
    seen.insert(iface);
    if (const QString action = offeredAction(iface); !action.isEmpty() && iface->state().disabled == false
                                                     && fingerOn(window, iface)) {
        const QObject *object = iface->object();
        QString kind = object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char('#')
                                    + QString(object->objectName()).remove(QRegularExpression(QStringLiteral("[0-9]+")))
                              : QStringLiteral("row of ") + QString::fromLatin1(fingerOn(window, iface)->metaObject()->className());
        kind += QLatin1Char(' ') + roleName(iface->role()) + QLatin1Char(' ') + action;
        if (!kinds.contains(kind)) {
            kinds.insert(kind);
            out.append({path, kind});
        }
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        path.append(i);
        findOffered(window, iface->child(i), path, out, kinds, seen);
        path.removeLast();
    }
}

QList<Offered> offeredControls(QWidget *window)
{
    QList<Offered> out;
    QList<int> path;
    QSet<QString> kinds;
    QSet<QAccessibleInterface *> seen;
    findOffered(window, QAccessible::queryAccessibleInterface(window), path, out, kinds, seen);
    return out;
}

// Two readings the same but for the moments the server stamped (an order's submit time, on its
// own clock): the two sides run a moment apart.
bool sameButForServerStamps(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    static const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (QString(a[i]).replace(stamp, QStringLiteral("*")) != QString(b[i]).replace(stamp, QStringLiteral("*")))
            return false;
        auto left = stamp.globalMatch(a[i]);
        auto right = stamp.globalMatch(b[i]);
        while (left.hasNext() && right.hasNext()) {
            const QDateTime x = QDateTime::fromString(left.next().captured(), format);
            const QDateTime y = QDateTime::fromString(right.next().captured(), format);
            if (!x.isValid() || !y.isValid() || std::abs(x.secsTo(y)) > 5)
                return false;
        }
    }
    return true;
}

QAccessibleInterface *atPath(QWidget *window, const QList<int> &path)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    for (int i : path) {
        if (!iface || i >= iface->childCount())
            return nullptr;
        iface = iface->child(i);
    }
    return iface;
}

// The stand-ins a stop points elsewhere, put back when the test ends.
struct StandInsBack
{
    ~StandInsBack()
    {
        VQQiDongVideoViewController::setVideoPath({});
        platform::ImagePicker::setAlbumFolders({});
        platform::WalletApp::defaultService().reset();
    }
};

// One screen to open: how to make it, what a person then taps to reach the screen or sheet the
// stop reads (nothing: the screen itself), and its name in failures and grabs.
struct Stop
{
    QString name;
    std::function<platform::ViewController *()> make;
    std::function<void(platform::ViewController *)> then = {};
    // Pushed; the first screen of the navigation (the home page); or the window's own first
    // screen (the launch screens).
    enum Placement { Pushed, StackRoot, WindowRoot } at = Pushed;
};
} // namespace

class TestScreenWalk : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    QTemporaryDir dir;
    std::unique_ptr<vqdemo::DemoService> service;
    std::unique_ptr<vqdemo::DemoHttpServer> http;
    QString token;
    QString demoUrl;
    QString pristineToken; // the member's, in the demo data as first seeded (DIR/pristine)
    std::vector<std::thread> retiring; // servers of their own going down

    QJsonObject demo(const QString &action, QJsonObject body = {})
    {
        body.insert(s("accessToken"), token);
        return service->call(action, body).value(s("result")).toObject();
    }

    // The record a record screen opens with, from the demo data.
    QJsonObject sampleRecord(const QString &name)
    {
        if (name == s("VQAdjustablePlaneDetailViewController"))
            return demo(s("ferry/query_ferryproduct_list"), {{s("page"), 1}, {s("pageSize"), 20}})
                .value(s("list")).toArray().first().toObject();
        if (name == s("VQMallConfirmDistributionController") || name == s("VQTavonConfirmControlle")) {
            QJsonObject product = vqdemo::mallProductForVariant(611);
            product.insert(s("type"), 1); // the first variant chosen
            return product;
        }
        return {};
    }

    // An order detail for the demo member's first order of the kind, from the order list or
    // right after ordering.
    Stop orderStop(int kind, bool afterOrder)
    {
        const QJsonObject first = demo(s("member/query_order_list"))
                                      .value(OrderKind::blockKey(kind)).toObject()
                                      .value(s("list")).toArray().first().toObject();
        VQOrderDetailRequest r;
        r.orderKind = kind;
        r.orderID = first.value(s("id")).toInteger();
        r.dataDictionary = first;
        r.state = first.value(s("state")).toInt();
        r.showBottomView = afterOrder;
        r.title = OrderKind::detailTitle(kind);
        r.consulationType = OrderKind::consultationType(kind);
        return {QStringLiteral("order%1%2").arg(kind).arg(afterOrder ? s("-afterOrder") : QString()),
                [r] { return VQScreenRoutes::createOrderDetail(r); }};
    }

    QList<Stop> stops()
    {
        QList<Stop> out;
        for (const QString &name : VQScreenRoutes::screenNames())
            out.append({name, [name] { return VQScreenRoutes::create(name); }});
        for (const QString &name : VQScreenRoutes::recordScreenNames()) {
            const QJsonObject record = sampleRecord(name);
            out.append({name, [name, record] { return record.isEmpty() ? nullptr : VQScreenRoutes::create(name, record); }});
        }
        for (int kind : VQScreenRoutes::orderDetailKinds()) {
            out.append(orderStop(kind, false));
            out.append(orderStop(kind, true));
        }
        return out;
    }

    // A visible widget of the window by object name, tapped; the screens it opens settle.
    void tapNamed(const char *name)
    {
        QWidget *found = nullptr;
        for (QWidget *w : env->window()->findChildren<QWidget *>(QLatin1String(name))) {
            if (w->isVisible())
                found = w;
        }
        QVERIFY2(found, name);
        tap(found);
        settle();
    }

    // The screens and sheets a person reaches by a tap rather than by name: made as the tap
    // makes them, or reached by the taps themselves (then).
    QList<Stop> extraStops()
    {
        const auto titled = [](auto *screen, const char *title) {
            screen->setTitle(s(title));
            return screen;
        };
        const auto taps = [this](std::initializer_list<const char *> names) {
            const QList<const char *> list(names);
            return [this, list](platform::ViewController *) {
                for (const char *name : list) {
                    tapNamed(name);
                    if (QTest::currentTestFailed())
                        return;
                }
            };
        };
        const auto cart = [titled] { return titled(new VQShoppingCartController, "购物车"); };
        const auto doodle = [titled] {
            auto *screen = titled(new VQShareDoodleImageViewController, "分享");
            screen->doodleImage = solidImage(QSize(375, 667), Qt::white);
            return screen;
        };
        const auto details = [titled] { return titled(new VQPersonalDetailViewController, "会员信息"); };
        const auto tapAvatar = [this](platform::ViewController *at) {
            QWidget *avatar = at->findChild<QWidget *>(s("VQPIDHeaderImageCell"));
            QVERIFY(avatar);
            tap(avatar->findChild<QWidget *>(s("updateButton")));
            settle();
            QVERIFY(env->actionSheet());
        };
        const auto named = [](const char *name) {
            return [name] { return VQScreenRoutes::create(s(name)); };
        };
        const auto legDetail = [this] {
            return VQScreenRoutes::create(s("VQAdjustablePlaneDetailViewController"),
                                          sampleRecord(s("VQAdjustablePlaneDetailViewController")));
        };
        const auto firstRow = [this](platform::ViewController *at) {
            auto *table = at->findChild<platform::TableView *>();
            QVERIFY(table && table->numberOfRows(0) > 0);
            tap(table->rowWidget({0, 0}));
            settle();
            QVERIFY(env->nav()->topViewController() != at);
        };
        const QJsonObject experience = demo(s("wrty/query_wrtyproduct_list")).value(s("list")).toArray().first().toObject();
        // A charter request as its form hands it on: two legs, three aircraft types.
        const auto charterConfirmation = [titled] {
            const QDate today = platform::Clock::instance().now().date();
            const auto leg = [](qint64 from, qint64 to, const QString &time) {
                const QJsonObject a = vqdemo::airport(from);
                const QJsonObject b = vqdemo::airport(to);
                return QJsonObject{{s("staAir"), a.value(s("chnName"))}, {s("desAir"), b.value(s("chnName"))},
                                   {s("staCity"), a.value(s("cityChnName"))}, {s("desCity"), b.value(s("cityChnName"))},
                                   {s("staTime"), time}, {s("peopleNum"), s("6人")},
                                   {s("staAirId"), QString::number(from)}, {s("desAirId"), QString::number(to)}};
            };
            QJsonArray types;
            for (qint64 id : {12, 15, 18})
                types.append(vqdemo::aircraftType(id));
            auto *screen = titled(new VQCharterPlaneCommitViewController, "确认包机订单");
            screen->dataDictionary = {
                {s("legArray"), QJsonArray{leg(1, 9, today.addDays(10).toString(Qt::ISODate) + s(" 09:30")),
                                           leg(9, 1, today.addDays(14).toString(Qt::ISODate) + s(" 16:00"))}},
                {s("planeTypeArray"), types},
                {s("remark"), s("需要接机")}};
            return screen;
        };
        // The comparison list with three aircraft of the demo's deals in it.
        const auto threeCompared = [named] {
            QJsonArray list;
            const QJsonArray deals = vqdemo::aircraftDeals();
            for (int i = 0; i < 3 && i < deals.size(); ++i)
                list.append(PlaneContrast::entryFor(deals.at(i).toObject()));
            PlaneContrast::store(list);
            return named("VQPlaneContrastListController")();
        };
        const auto viewer = [titled](const char *title, int type) {
            return [titled, title, type] {
                auto *screen = titled(new VQRegisterDelegateViewController, title);
                screen->type = type;
                return screen;
            };
        };
        const auto album = [this, tapAvatar](platform::ViewController *at) {
            platform::ImagePicker::setAlbumFolders({dir.filePath(s("album"))});
            tapAvatar(at);
            if (QTest::currentTestFailed())
                return;
            env->actionSheet()->tapButton(1); // 从相册中选取
            settle();
            QVERIFY(platform::Window::visibleOverlay<platform::AlbumView>());
        };
        return {
            {s("home"), [] { return new VQHomePageViewController; }, {}, Stop::StackRoot},
            {s("memberCentre"), [titled] { return titled(new VQPersonalViewController, "我"); }},
            {s("memberDetails"), details},
            {s("settings"), [titled] { return titled(new VQPersonalSetViewController, "设置"); }},
            {s("about"), [titled] { return titled(new VQAboutUSViewController, "关于我们"); }},
            {s("feedback"), [titled] { return titled(new VQFeedBackViewController, "意见反馈"); }},
            {s("messages"), [titled] { return titled(new VQPersonalMessageViewController, "消息"); }},
            {s("careLegs"), [titled] { return titled(new VQPersonalCareLegsViewController, "关注航段"); }},
            {s("coupons"), [titled] { return titled(new VQCouponListViewController, "我的优惠券"); }},
            {s("points"), [titled] { return titled(new VQIntegralViewController, "我的积分"); }},
            {s("passengers"), [titled] { return titled(new VQPersonalOpportunityViewController, "常用乘机人"); }},
            {s("passengerEditor"), [titled] { return titled(new VQEditContactsViewController, "新增乘机人"); }},
            {s("myAircraft"), [titled] { return titled(new VQMyPlaneViewController, "我的飞机"); }},
            {s("myAircraftInfo"), [titled] { return titled(new VQMyPlaneInfoViewController, "飞机信息"); }},
            {s("login"), [titled] { return titled(new VQLoginViewController, "登录"); }},
            {s("register"), [titled] { return titled(new VQRegisterAndFoundPasswordViewController, "注册"); }},
            {s("activityList"), [titled] { return titled(new VQFoundListViewController, "活动"); }},
            {s("airportSearch"), [] { return new VQSelectAirportViewController; }},
            {s("charterHistory"), [titled] { return titled(new VQCharterHistoryLegsViewController, "历史航段"); }},
            {s("calendar"), named("VQCharterPlaneViewController"), taps({"startTimeView"})},
            {s("aircraftTypes"), named("VQCharterPlaneViewController"), taps({"selectPlaneTypeView"})},
            {s("enquiry"), named("VQHourCardViewController"), taps({"buyButton"})},
            {s("planeTrading"), named("VQPlaneModelController"), firstRow},
            {s("contrastList"), threeCompared},
            {s("experienceSignUp"), [titled, experience] {
                 auto *screen = titled(new VQApplyViewController, "万人体验");
                 screen->mdic = experience;
                 return screen;
             }},
            {s("evaluation"), [titled] {
                 auto *screen = titled(new VQEvaluateViewController, "服务评价");
                 screen->evaluateType = 1;
                 screen->orderId = 2;
                 screen->isCommit = true;
                 return screen;
             }},
            {s("mallProduct"), [titled] {
                 auto *screen = titled(new VQProductDetailsController, "商品详情");
                 screen->mdic = vqdemo::mallProducts().at(0).toObject();
                 return screen;
             }},
            {s("mallCategory"), [titled] {
                 auto *list = titled(new VQListOfGoodsController, "机模");
                 list->productAttProductType = 30;
                 return list;
             }},
            {s("cart"), cart},
            {s("checkout"), cart, taps({"payImmediatelyButton"})},
            {s("checkoutLeaveAlert"), cart, taps({"payImmediatelyButton", "leftButton"})},
            {s("addressList"), [titled] { return titled(new VQShippingAddressController, "配送地址"); }},
            {s("regionColumns"), [titled] { return titled(new VQNewAddressController, "新建配送地址"); },
             [this](platform::ViewController *screen) {
                 tapNamed("cityButton");
                 auto *provinces = screen->window()->findChild<VQThreeTierCitiesView *>(s("regionColumn1"));
                 QVERIFY(provinces && provinces->tableView->numberOfRows(0) > 0);
                 tap(provinces->tableView->rowWidget({0, 0}));
                 settle();
                 QVERIFY(screen->window()->findChild<VQThreeTierCitiesView *>(s("regionColumn2")));
                 auto selected = [provinces](int row) {
                     return QAccessible::queryAccessibleInterface(provinces->tableView->cellForRow({0, row}))->state().selected;
                 };
                 QVERIFY(selected(0));
                 QVERIFY(!selected(1));
             }},
            {s("doodle"), doodle},
            {s("messagingApp"), doodle, [taps](platform::ViewController *at) {
                 platform::MessagingAppOverlay::install();
                 taps({"rightButton"})(at);
                 QVERIFY(platform::MessagingAppOverlay::current());
             }},
            {s("shareChooser"), legDetail, taps({"rightButton"})},
            {s("shareCard"), legDetail, taps({"rightButton", "shareToChatButton"})},
            {s("avatarSheet"), details, tapAvatar},
            {s("album"), details, album},
            {s("cropper"), details, [this, album](platform::ViewController *at) {
                 album(at);
                 if (!QTest::currentTestFailed())
                     tapNamed("albumPicture0");
             }},
            {s("charterConfirmation"), charterConfirmation},
            {s("couponChooser"), charterConfirmation, taps({"couponView"})},
            {s("experienceConfirmation"), [titled, experience] {
                 auto *screen = titled(new VQConfirmOrderViewController, "确认订单");
                 screen->mdic = experience;
                 screen->mdic.insert(s("num"), 2);
                 screen->mdic.insert(s("contactPeopleStr"), s("王小明"));
                 screen->mdic.insert(s("contactPhoneStr"), s(vqdemo::DemoService::demoPhone));
                 screen->mdic.insert(s("emailStr"), s("wang@example.com"));
                 return screen;
             }},
            {s("contrastForm"), threeCompared, taps({"startBtn"})},
            {s("pictureViewer"), named("VQPlaneModelController"), [this, firstRow](platform::ViewController *at) {
                 firstRow(at);
                 if (!QTest::currentTestFailed())
                     tapNamed("tImageView");
             }},
            {s("launchVideo"), [] {
                 VQQiDongVideoViewController::setVideoPath(s("/nonexistent/startVideo.mov"));
                 return new VQQiDongVideoViewController;
             }, {}, Stop::WindowRoot},
            {s("launchPage"), [] { return new VQQiDongYeViewController; }, {}, Stop::WindowRoot},
            {s("registerAgreement"), [titled] { return titled(new VQRegisterAndFoundPasswordViewController, "注册"); },
             taps({"registerDelegateButton"})},
            {s("pointsRules"), [titled] { return titled(new VQIntegralViewController, "我的积分"); }, taps({"integralButton"})},
            {s("experienceGuide"), viewer("万人体验", VQRegisterDelegateViewController::ExperienceGuide)},
            {s("timeSharingEnquiry"), named("VQTimeSharingViewController"), taps({"buyButton"})},
            {s("aircraftEnquiry"), named("VQPlaneModelController"), [this, firstRow](platform::ViewController *at) {
                 firstRow(at);
                 if (!QTest::currentTestFailed())
                     tapNamed("buyButton");
             }},
            {s("mallProductVariant"), [titled] {
                 auto *screen = titled(new VQProductDetailsController, "商品详情");
                 screen->mdic = vqdemo::mallProducts().at(0).toObject();
                 return screen;
             }, [this](platform::ViewController *at) {
                 auto *product = static_cast<VQProductDetailsController *>(at);
                 platform::TableView *variants = product->variantsTable();
                 QVERIFY(variants && variants->numberOfRows(0) > 1);
                 tap(variants->rowWidget({0, 1}));
                 settle();
             }},
            {s("wallet"), named("VQOnlinePaymentViewController"), [this](platform::ViewController *) {
                 // What the payment's tap hands the wallet.
                 platform::WalletApp::defaultService().payOrder(
                     s("partner=\"2088123456789012\"&seller_id=\"pay@example.com\"&out_trade_no=\"WR2026121400061\"&"
                       "subject=\"万人体验·三亚湾流G450海岛之旅\"&total_fee=\"5000.00\""),
                     s("vqapp"), [](const QVariantMap &) {});
                 settle();
                 QVERIFY(env->alert());
             }},
        };
    }

    // Opens a stop as a person reaches it, the taps included; the screen made, or nullptr (the
    // test has failed) when it cannot be reached.
    platform::ViewController *open(const Stop &stop)
    {
        QPointer<platform::ViewController> screen = stop.make();
        [&] { QVERIFY(screen); }();
        if (!screen)
            return nullptr;
        if (stop.at == Stop::StackRoot)
            env->setRoot(screen);
        else if (stop.at == Stop::WindowRoot)
            env->window()->setRootViewController(screen);
        else
            env->push(screen);
        settle();
        [&] { QVERIFY(screen); }();
        if (screen && stop.then)
            stop.then(screen);
        return QTest::currentTestFailed() ? nullptr : screen.data();
    }

    // Lets the screen's requests, and the requests their replies start, come back (those of a
    // screen's own clients, such as the home page's, and a page viewer's fetch of its page too);
    // then the clock runs past tips and animations.
    void settle()
    {
        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        const auto idle = [this, client] {
            if (client->requestsInFlight() != 0 || !env->window()->findChildren<platform::WebFetch *>().isEmpty())
                return false;
            const QList<VQDownloadManager *> own = env->window()->findChildren<VQDownloadManager *>();
            return std::all_of(own.begin(), own.end(), [](const VQDownloadManager *c) { return c->requestsInFlight() == 0; });
        };
        for (int round = 0; round < 4; ++round) {
            if (!QTest::qWaitFor(idle, 5000))
                qWarning("requests still under way after 5 s");
            env->advance(400);
        }
    }

    // A fresh window with the demo member logged in.
    void startAsMember(const QString &accessToken = {})
    {
        env->reset();
        logIn(s(vqdemo::DemoService::demoPhone), s(vqdemo::DemoService::demoPassword));
        zrPersonalInfomation::sharedPersonalInfomation()->accessToken = accessToken.isEmpty() ? token : accessToken;
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }

    // Back the way a person goes: whatever the screen opened first, then its back button.
    void leave(platform::ViewController *screen)
    {
        while (env->nav()->topViewController() != screen && env->nav()->viewControllers().size() > 2)
            env->nav()->popViewController(false);
        if (auto *base = qobject_cast<VQBaseViewController *>(screen); base && base->leftButton
                                                                    && base->leftButton->isVisible())
            tap(base->leftButton);
        else
            env->nav()->popViewController(true);
        // Screens that ask before letting go (payment, checkout): the member says leave.
        if (platform::AlertView *alert = env->alert())
            alert->tapButton(1);
    }

    // Every button offered has a name, and every name is plain text; whatever takes a tap reads
    // as a control; an overlay over the screens reads as an alert or a dialog; every text a
    // visible widget draws is read out.
    QStringList unreadable(QWidget *window)
    {
        QStringList faults;
        const AccessibleReading reading(window);
        for (QAccessibleInterface *button : reading.buttons) {
            if (button->text(QAccessible::Name).trimmed().isEmpty())
                faults.append(s("button without a name: ") + describe(static_cast<QWidget *>(button->object())));
        }
        faults.append(reading.markup);
        for (QObject *child : window->children()) {
            auto *overlay = qobject_cast<QWidget *>(child);
            if (!overlay || !overlay->isVisible() || qobject_cast<platform::ViewController *>(overlay) || isToldChange(overlay))
                continue;
            const QAccessible::Role role = QAccessible::queryAccessibleInterface(overlay)->role();
            if (role != QAccessible::AlertMessage && role != QAccessible::Dialog)
                faults.append(QStringLiteral("overlay reads as %1, not as an alert or a dialog: %2")
                                  .arg(roleName(role), describe(overlay)));
        }
        // The widgets that read as no control, each with how it reads, to be tapped at the end.
        struct NoControl
        {
            QPointer<QWidget> widget;
            QString where;
            QAccessible::Role role;
        };
        QList<NoControl> noControls;
        // What the window offers: while an alert, a sheet or a chooser is up, the screen it
        // covers is not offered, so what it draws is not asked for either.
        QList<QWidget *> offered;
        QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
        for (int i = 0; i < top->childCount(); ++i) {
            if (QAccessibleInterface *child = top->child(i); child && child->object() && child->object()->isWidgetType())
                offered.append(static_cast<QWidget *>(child->object()));
        }
        const auto isOffered = [&offered](const QWidget *w) {
            return std::any_of(offered.cbegin(), offered.cend(), [w](const QWidget *root) { return root == w || root->isAncestorOf(w); });
        };
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (!w->isVisible() || w->visibleRegion().isEmpty() || !isOffered(w))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // A field that takes the keyboard is what it reads as; one that only opens a
            // chooser reads as a combo box.
            const bool typedInto = iface->role() == QAccessible::EditableText && !iface->state().readOnly
                                   && w->focusPolicy() != Qt::NoFocus;
            // A widget that lies in a control, or whose middle a control covers (the pages of a
            // banner), is tapped as that control.
            const auto isControl = [](QWidget *at) {
                QAccessibleInterface *read = QAccessible::queryAccessibleInterface(at);
                return read && !read->state().invisible && readsAsControl(read->role());
            };
            bool inControl = false;
            for (QWidget *up = w->parentWidget(); up && !up->isWindow() && !inControl; up = up->parentWidget())
                inControl = isControl(up);
            for (QWidget *at = shownAt(w, w->rect().center()); at && at != w && !inControl; at = at->parentWidget())
                inControl = isControl(at);
            if (!iface->state().invisible && !typedInto && !inControl && !readsAsControl(iface->role()))
                noControls.append({w, describe(w), iface->role()});
            TextRecorder drawn;
            w->render(&drawn, QPoint(), QRegion(), {});
            for (const QString &text : std::as_const(drawn.texts)) {
                if (const QString shown = readable(text); !shown.isEmpty() && !reading.reads(w, shown))
                    faults.append(QStringLiteral("\"%1\" drawn but not read out: %2").arg(shown, describe(w)));
            }
        }
        // Tapped last, as a tap may change the screen.
        for (const NoControl &seen : std::as_const(noControls)) {
            if (seen.widget && takesTaps(seen.widget))
                faults.append(QStringLiteral("takes taps but reads as %1: %2").arg(roleName(seen.role), seen.where));
        }
        faults.removeDuplicates();
        return faults;
    }

    // A server of its own on a copy of the demo data as seeded, the client pointed at it.
    struct OwnServer
    {
        QTemporaryDir dir;
        std::unique_ptr<vqdemo::DemoService> service;
        std::unique_ptr<vqdemo::DemoHttpServer> http;
    };
    std::unique_ptr<OwnServer> freshServer()
    {
        auto out = std::make_unique<OwnServer>();
        const QDir from(dir.filePath(s("pristine")));
        for (const QString &file : from.entryList(QDir::Files))
            QFile::copy(from.filePath(file), QDir(out->dir.path()).filePath(file));
        out->service = std::make_unique<vqdemo::DemoService>(out->dir.path());
        out->http = std::make_unique<vqdemo::DemoHttpServer>(*out->service);
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(out->http->start(s("127.0.0.1"), 0)));
        return out;
    }

    // Works the offered controls of a stop one after the other, each the way it is offered to
    // assistive technology or with a tap in its middle, on a fresh window and fresh demo data:
    // for each, the control as it was read and what the window reads after it. Where one leaves
    // the screen (a push, a sheet, an alert), the stop is opened again for the next.
    QList<QPair<QString, QStringList>> work(const Stop &stop, bool byAction)
    {
        QList<QPair<QString, QStringList>> out;
        auto server = freshServer();
        // It goes down in the background: the client's idle connection holds it for up to 2 s.
        const auto retire = qScopeGuard([this, &server] {
            retiring.emplace_back([gone = std::move(server)]() mutable { gone.reset(); });
        });
        const auto demoAgain = qScopeGuard([this] { useBaseUrl(demoUrl); });
        const StandInsBack restore;
        startAsMember(pristineToken);
        if (!open(stop))
            return out;
        const QList<Offered> controls = offeredControls(env->window());
        bool worked = false;
        for (const Offered &control : controls) {
            // Each control on the screen as it opens: what the one before changed (a row
            // ticked, a list rebuilt) is not carried over.
            if (std::exchange(worked, true)) {
                startAsMember(pristineToken);
                if (!open(stop))
                    return out;
            }
            QAccessibleInterface *iface = atPath(env->window(), control.path);
            const QString action = iface ? offeredAction(iface) : QString();
            QWidget *finger = iface ? fingerOn(env->window(), iface) : nullptr;
            if (action.isEmpty() || !finger) {
                out.append({control.kind + s(": no longer offered"), {}});
                continue;
            }
            const QString what = QStringLiteral("%1 \"%2\" (%3)").arg(roleName(iface->role()), iface->text(QAccessible::Name), control.kind);
            if (byAction) {
                iface->actionInterface()->doAction(action);
            } else {
                const QPoint global = tapPoint(env->window(), iface);
                finger = env->window()->childAt(env->window()->mapFromGlobal(global));
                QTest::mouseClick(finger, Qt::LeftButton, Qt::NoModifier, finger->mapFromGlobal(global));
            }
            settle();
            QStringList after = readingOf(env->window());
            for (QObject *shown : onTopOf(env->window()))
                after.prepend(s("on top: ") + QString::fromLatin1(shown ? shown->metaObject()->className() : "nothing"));
            out.append({what, after});
        }
        return out;
    }

    bool loadingShown() const
    {
        platform::ProgressHUD *hud = zrAllTools::overlay();
        return hud && hud->isVisible() && hud->mode() == platform::ProgressHUD::SpinnerAndLabel;
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        QAccessible::setActive(true);
        registerAllScreens();
        QCoreApplication::setApplicationVersion(s("1.3.0"));
        service = std::make_unique<vqdemo::DemoService>(dir.path());
        http = std::make_unique<vqdemo::DemoHttpServer>(*service);
        const int port = http->start(s("127.0.0.1"), 0);
        QVERIFY(port > 0);
        demoUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        useBaseUrl(demoUrl);
        token = service->call(s("member/login"), {{s("loginId"), s(vqdemo::DemoService::demoPhone)},
                                                  {s("password"), s(vqdemo::DemoService::demoPassword)}})
                    .value(s("result")).toObject().value(s("accessToken")).toString();
        QVERIFY(!token.isEmpty());
        {
            // The demo data as seeded, the member logged in, for tests that change it.
            QVERIFY(QDir(dir.path()).mkpath(s("pristine")));
            vqdemo::DemoService seeded(dir.filePath(s("pristine")));
            pristineToken = seeded.call(s("member/login"), {{s("loginId"), s(vqdemo::DemoService::demoPhone)},
                                                            {s("password"), s(vqdemo::DemoService::demoPassword)}})
                                .value(s("result")).toObject().value(s("accessToken")).toString();
            QVERIFY(!pristineToken.isEmpty());
        }
        QVERIFY(QDir(dir.path()).mkpath(s("album")));
        QFile picture(dir.filePath(s("album/sea.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(png(Qt::darkCyan, 60, 40)) > 0);
    }
    void cleanupTestCase()
    {
        for (std::thread &going : retiring)
            going.join();
        env.reset();
        http.reset();
    }

    void everyScreenIsGoneOnceLeft_data()
    {
        QTest::addColumn<int>("index");
        const QList<Stop> all = stops();
        QVERIFY(!all.isEmpty());
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }
    void everyScreenIsGoneOnceLeft()
    {
        QFETCH(int, index);
        startAsMember();
        const Stop stop = stops().at(index);

        QPointer<platform::ViewController> screen = stop.make();
        QVERIFY2(screen, "no screen made: give a record screen its sample record in sampleRecord()");
        env->push(screen);
        settle();
        if (const QString shots = qEnvironmentVariable("VQ_SHOTS_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            env->window()->grab().save(QDir(shots).filePath(stop.name + s(".png")));
        }
        QVERIFY(screen);

        leave(screen);
        env->advance(1000);
        flushDeletes();
        QCOMPARE(env->nav()->viewControllers().size(), 1);
        QVERIFY2(screen.isNull(), "the screen outlived its pop");

        // Carousels tick every 10 s and requests time out after 15 s: nothing may reach it.
        env->advance(16000);
        flushDeletes();
        QVERIFY(screen.isNull());
    }

    // Read through Qt's accessibility interfaces, each screen and sheet gives what it shows: a
    // screen reader finds every button by what it does, every text a person sees, and what
    // each tappable thing is, on the registered screens and those a tap pushes or shows.
    void everyScreenReadsOutWhatItShows_data()
    {
        QTest::addColumn<int>("index");
        const QList<Stop> all = stops() + extraStops();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }
    void everyScreenReadsOutWhatItShows()
    {
        QFETCH(int, index);
        startAsMember();
        const StandInsBack restore;

        const Stop stop = (stops() + extraStops()).at(index);
        if (!open(stop))
            return;
        if (const QString shots = qEnvironmentVariable("VQ_SHOTS_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            env->window()->grab().save(QDir(shots).filePath(s("read-") + stop.name + s(".png")));
        }
        const QStringList faults = unreadable(env->window());
        for (const QString &fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2 faults (above)").arg(stop.name).arg(faults.size())));
    }

    // Every control a screen offers to assistive technology (press, toggle, a list row's
    // press) does what a tap in its middle does: each kind of control on each screen the walk
    // reads is worked both ways, each on a fresh window with fresh demo data, and the state read
    // and everything the window reads out afterwards are the same.
    void everyOfferedActionDoesWhatATapDoes_data() { everyScreenReadsOutWhatItShows_data(); }
    void everyOfferedActionDoesWhatATapDoes()
    {
        QFETCH(int, index);
        const Stop stop = (stops() + extraStops()).at(index);
        // Both sides start at the same time on the clock: a wheel opens at the time it is.
        const qint64 startedAt = env->clock().nowMs();
        const QList<QPair<QString, QStringList>> acted = work(stop, true);
        if (QTest::currentTestFailed())
            return;
        env->clock().setNow(startedAt);
        const QList<QPair<QString, QStringList>> tapped = work(stop, false);
        if (QTest::currentTestFailed())
            return;
        const auto names = [](const QList<QPair<QString, QStringList>> &worked) {
            QStringList out;
            for (const auto &w : worked)
                out << w.first;
            return out.join(QLatin1Char('\n'));
        };
        if (acted.size() != tapped.size())
            qWarning().noquote() << QStringLiteral("%1: worked by assistive technology:\n%2\nby taps:\n%3")
                                        .arg(stop.name, names(acted), names(tapped));
        QCOMPARE(acted.size(), tapped.size());
        for (qsizetype i = 0; i < acted.size(); ++i) {
            QCOMPARE(acted[i].first, tapped[i].first);
            const QStringList &a = acted[i].second;
            const QStringList &t = tapped[i].second;
            if (sameButForServerStamps(a, t))
                continue;
            QStringList differ;
            for (qsizetype line = 0; line < std::max(a.size(), t.size()) && differ.size() < 8; ++line) {
                const QString byAction = a.value(line, s("(nothing)"));
                const QString byTap = t.value(line, s("(nothing)"));
                if (byAction != byTap)
                    differ.append(QStringLiteral("  read %1\n  where a tap gives %2").arg(byAction.trimmed(), byTap.trimmed()));
            }
            QFAIL(qPrintable(QStringLiteral("%1: %2 worked by assistive technology differs from a tap:\n%3")
                                 .arg(stop.name, acted[i].first, differ.join(QLatin1Char('\n')))));
        }
    }

    // Left while its first answers are still under way (the server takes every request and
    // never answers): the screen's loading display goes with it and does not stay over the
    // screen below, neither then nor when the requests time out.
    void everyScreenLeftWhileWaitingTakesItsLoadingAlong_data() { everyScreenIsGoneOnceLeft_data(); }
    void everyScreenLeftWhileWaitingTakesItsLoadingAlong()
    {
        QFETCH(int, index);
        startAsMember();
        const Stop stop = stops().at(index);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        useBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        const auto demoAgain = qScopeGuard([this] { useBaseUrl(demoUrl); });

        QPointer<platform::ViewController> screen = stop.make();
        QVERIFY(screen);
        env->push(screen);
        env->advance(400);
        leave(screen);
        flushDeletes();
        QVERIFY(screen.isNull());
        QVERIFY(!loadingShown());

        VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
        env->advance(16000);
        QTRY_COMPARE_WITH_TIMEOUT(client->requestsInFlight(), 0, 5000);
        env->advance(1000);
        QVERIFY(!loadingShown());
    }
};

QTEST_MAIN(TestScreenWalk)
#include "tst_screenwalk.moc"
