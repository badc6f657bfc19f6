/*
 * Builds the list of controls Tab reaches on whatever is on top of a window, and moves arrows and
 * scroll areas to match. keyboardControls takes the top layer from topLayer and runs collect over
 * it. collect walks the widget tree, keeps the controls that takesKeys, reachable and
 * filledByItsCell allow, and puts them in reading order, reading a scroll area's content where the
 * area stands. tabStops then turns each choice group (a container holding a ChoiceGroup child)
 * into one stop, and neighbourInGroup picks where an arrow goes inside a group. bringIntoView,
 * revealPast and enterAtEdge move scroll bars so that the next stop exists and shows.
 */
#include "KeyboardFocusOrder.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "NavigationController.h"
#include "Window.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFocusFrame>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <functional>

namespace platform {

namespace keyboardfocus {

// The property setReachedThroughAnother sets. tabStops skips a control carrying it unless that
// control is the one Tab leaves from.
constexpr char kReachedThrough[] = "vqReachedThroughAnother";

namespace {

// Marks its parent as a group of choices and holds what an arrow does there.
class ChoiceGroup final : public QObject
{
public:
    // Parented to container, so the container owns the group and deletes it. Being a child QObject
    // is what makes groupHeldBy find the container.
    ChoiceGroup(QWidget *container, std::function<void(QWidget *)> choose)
        : QObject(container)
        , choose(std::move(choose))
    {
        setObjectName(QStringLiteral("vqChoiceGroup"));
    }

    std::function<void(QWidget *)> choose;
};

// Looks only at w's direct children, so a group marks its own container and not the containers
// below it.
ChoiceGroup *groupHeldBy(const QWidget *w)
{
    for (QObject *o : w->children()) {
        if (auto *group = dynamic_cast<ChoiceGroup *>(o))
            return group;
    }
    return nullptr;
}

// A widget with no accessible interface counts as not chosen.
bool isChosen(QWidget *w)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(w);
    if (!read)
        return false;
    const QAccessible::State state = read->state();
    return state.checked || state.selected;
}

QRect rectIn(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

} // namespace

QWidget *choiceGroupOf(const QWidget *w)
{
    // Walks up from w's parent and stops before crossing into w's window, so w is never its own
    // group and groups never span windows.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        if (groupHeldBy(p))
            return p;
    }
    return nullptr;
}

void chooseInGroup(QWidget *group, QWidget *member)
{
    ChoiceGroup *held = group ? groupHeldBy(group) : nullptr;
    if (!held || !held->choose || !member)
        return;
    // An arrow chooses only what a tap could: a choice shown to be read (a stored rating) takes none.
    for (const QWidget *w = member; w && !w->isWindow(); w = w->parentWidget()) {
        // Checks member and each of its ancestors below the window, so a whole group shown as
        // read-only is covered too.
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return;
    }
    held->choose(member);
}

QList<QWidget *> tabStops(const QList<QWidget *> &controls, const QWidget *from)
{
    QList<QWidget *> out;
    QHash<QWidget *, qsizetype> groupAt;
    // Keeps the order of controls. A group's one stop takes the place of its first member, and
    // groupAt records that place in out.
    for (QWidget *w : controls) {
        if (w != from && w->property(kReachedThrough).toBool()) // setReachedThroughAnother
            continue;
        QWidget *group = choiceGroupOf(w);
        if (!group) {
            out.append(w);
            continue;
        }
        const auto at = groupAt.constFind(group);
        if (at == groupAt.cend()) {
            groupAt.insert(group, out.size());
            out.append(w);
            continue;
        }
        QWidget *&held = out[*at];
        // Once the stop is from, nothing replaces it; otherwise a later chosen member does. For
        // radios a, b, c with b checked and from outside the group, a is placed first and then
        // replaced by b; with from = c, the stop becomes c.
        if (held != from && (w == from || isChosen(w)))
            held = w;
    }
    return out;
}

QWidget *neighbourInGroup(const QList<QWidget *> &controls, QWidget *w, int key)
{
    QWidget *group = choiceGroupOf(w);
    QList<QWidget *> members;
    for (QWidget *c : controls) {
        if (choiceGroupOf(c) == group)
            members.append(c);
    }
    // members holds the controls with w's group in the order of controls. When w has no group, the
    // check below returns nullptr.
    const qsizetype at = members.indexOf(w);
    if (!group || at < 0)
        return nullptr;
    const auto inOrder = [&](bool forward) -> QWidget * {
        const qsizetype next = at + (forward ? 1 : -1);
        return next >= 0 && next < members.size() ? members.at(next) : nullptr;
    };
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        return inOrder(key == Qt::Key_Right);
    QWidget *window = w->window();
    const QRect here = rectIn(w, window);
    // The nearest line above or below, then on it the nearest across.
    const auto onAnotherLine = [&](bool below) -> QWidget * {
        QList<std::pair<QWidget *, QRect>> past;
        for (QWidget *m : std::as_const(members)) {
            const QRect r = rectIn(m, window);
            // Only members whose centre lies wholly past w's top or bottom edge count, so members
            // on w's own line are left out.
            if (below ? r.center().y() > here.bottom() : r.center().y() < here.top())
                past.append({m, r});
        }
        if (past.isEmpty())
            return nullptr;
        const auto lineOf = [&](const QRect &r) { return std::abs(r.center().y() - here.center().y()); };
        const auto nearest = std::min_element(past.cbegin(), past.cend(),
                                              [&](const auto &a, const auto &b) { return lineOf(a.second) < lineOf(b.second); });
        // The nearest member by vertical distance of centres sets the line. Every member whose
        // centre falls inside its top-to-bottom span is on that line, and the one closest
        // horizontally to w wins.
        const QRect line = nearest->second;
        QWidget *best = nullptr;
        int bestAcross = 0;
        for (const auto &[m, r] : std::as_const(past)) {
            if (r.center().y() < line.top() || r.center().y() > line.bottom())
                continue;
            const int across = std::abs(r.center().x() - here.center().x());
            if (!best || across < bestAcross) {
                best = m;
                bestAcross = across;
            }
        }
        return best;
    };
    // When nothing lies that way but something lies the other way, w is at the edge of a group
    // with several lines and the arrow goes nowhere.
    const bool down = key == Qt::Key_Down;
    if (QWidget *there = onAnotherLine(down))
        return there;
    // A group of one line: Up and Down as Left and Right.
    return onAnotherLine(!down) ? nullptr : inOrder(down);
}

bool isTextInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return true;
    auto *te = qobject_cast<const QTextEdit *>(w);
    return te && !te->isReadOnly();
}

bool isField(const QWidget *w)
{
    return isTextInput(w) && !isControl(w);
}

namespace {

// Whether Tab stops on w.
bool takesKeys(const QWidget *w)
{
    // Hidden, disabled or zero-sized widgets are never stops.
    if (!w->isVisible() || !w->isEnabled() || w->size().isEmpty())
        return false;
    // A field needs Tab in its focus policy. The line edit named qt_spinbox_lineedit, the one
    // inside a spin box, is left out.
    if (isField(w))
        return (w->focusPolicy() & Qt::TabFocus) && w->objectName() != QLatin1String("qt_spinbox_lineedit");
    // A widget that works keys of its own (a picker wheel) is a stop too.
    return (isControl(w) || worksOwnKeys(w)) && !isShowingNothing(w);
}

// A list row whose cell is a control of its own filling it (a text row, a variant, a member
// centre entry) is one stop, not two: the cell's, where a finger lands; a tap the cell leaves
// goes on to the row, as a finger's does.
bool filledByItsCell(const QWidget *row)
{
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(row));
    if (!read || read->role() != QAccessible::ListItem)
        return false;
    // Takes a tenth of the row's size off each side. For a 200×50 row, a cell counts as filling it
    // when it covers the rect at (20,5) with size 160×40.
    const QRect inner = row->rect().marginsRemoved(QMargins(row->width() / 10, row->height() / 10, row->width() / 10, row->height() / 10));
    const QList<QWidget *> inside = row->findChildren<QWidget *>();
    return std::any_of(inside.begin(), inside.end(), [row, &inner](const QWidget *cell) {
        return takesKeys(cell) && QRect(cell->mapTo(row, QPoint(0, 0)), cell->size()).contains(inner);
    });
}

// Whether w shows within layer, or would once a scroll area around it scrolls to it.
bool reachable(const QWidget *w, const QWidget *layer)
{
    QRect r = w->rect();
    // Carries w's rect up to layer, clipping it to each parent in turn. Reaching a null parent
    // before layer means w is not under layer.
    for (const QWidget *cur = w; cur && cur != layer; cur = cur->parentWidget()) {
        r.translate(cur->pos());
        const QWidget *parent = cur->parentWidget();
        if (!parent)
            return false;
        auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        // A scroll area's viewport stands for all of its content: the rect becomes the whole
        // viewport, so content scrolled out of view still counts, while other parents clip.
        r = area && area->viewport() == parent ? parent->rect() : r & parent->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

struct Placed
{
    QRect rect; // in the coordinates of what is being ordered
    QWidget *control = nullptr;
    QAbstractScrollArea *area = nullptr;
};

// Top to bottom, then left to right: what begins above the middle of a line's first widget
// stands on that line.
void readingOrder(QList<Placed> &items)
{
    // Sorts by top and then left. Each line then starts at its first item, takes in every item
    // whose top is above that item's vertical middle, and is sorted again by left. With a at top 0
    // height 30 (middle 15), b at top 10 and c at top 20, a and b make one line and c starts the
    // next.
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    for (qsizetype start = 0; start < items.size();) {
        const QRect &first = items.at(start).rect;
        const int middle = first.top() + first.height() / 2;
        qsizetype end = start + 1;
        while (end < items.size() && items.at(end).rect.top() < middle)
            ++end;
        std::stable_sort(items.begin() + start, items.begin() + end,
                         [](const Placed &a, const Placed &b) { return a.rect.left() < b.rect.left(); });
        start = end;
    }
}

// The controls inside root in reading order; a scroll area's content is read where the area stands.
void collect(QWidget *root, const QWidget *layer, QList<QWidget *> &out)
{
    QList<Placed> items;
    QList<QWidget *> pending = {root};
    while (!pending.isEmpty()) {
        QWidget *parent = pending.takeFirst();
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Windows, hidden widgets and focus frames are skipped along with everything inside
            // them.
            if (!w || w->isWindow() || !w->isVisible() || qobject_cast<QFocusFrame *>(w))
                continue;
            const QRect rect(w->mapTo(root, QPoint(0, 0)), w->size());
            // A row that its cell fills is not a stop itself, but it still goes on to pending
            // below, so the cell inside it is found.
            if (takesKeys(w) && reachable(w, layer) && !filledByItsCell(w)) {
                items.append({rect, w, nullptr});
                // The contents of a text input are never searched, even though a text edit is a
                // scroll area.
                if (isTextInput(w))
                    continue;
            }
            // A scroll area becomes one placeholder at its viewport. Its content is ordered
            // separately and spliced in at the placeholder's place.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                items.append({QRect(area->viewport()->mapTo(root, QPoint(0, 0)), area->viewport()->size()), nullptr, area});
                continue;
            }
            pending.append(w);
        }
    }
    readingOrder(items);
    // Recursing on a viewport with the same layer keeps reachable testing against the whole layer.
    for (const Placed &item : std::as_const(items)) {
        if (item.control)
            out.append(item.control);
        else
            collect(item.area->viewport(), layer, out);
    }
}

} // namespace

void bringIntoView(QWidget *w)
{
    // Handles every enclosing scroll area from the nearest outward. Each area sees w's rect in its
    // own viewport after the inner areas have already scrolled.
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (!area || area->viewport() != p)
            continue;
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        const QRect view = p->rect();
        // Going down, the scroll is the lesser of the bottom overflow and the top's distance below
        // the view. With view 0–199 and w at 300–340 that is 141. With w at 150–450 it is 150,
        // which puts w's top at the view's top.
        const auto scroll = [](QScrollBar *bar, int low, int high, int viewLow, int viewHigh) {
            if (low < viewLow)
                bar->setValue(bar->value() - (viewLow - low));
            else if (high > viewHigh)
                bar->setValue(bar->value() + std::min(high - viewHigh, low - viewLow));
        };
        scroll(area->verticalScrollBar(), r.top(), r.bottom(), view.top(), view.bottom());
        scroll(area->horizontalScrollBar(), r.left(), r.right(), view.left(), view.right());
    }
}

bool revealPast(QWidget *w, bool forward)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (!area || area->viewport() != p)
            continue;
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        // Only the nearest area counts. Going forward, with the viewport bottom at 199 and w's
        // bottom at 199, by is 1, so one pixel past w comes into view. With w's bottom at 150, by
        // is -48 and nothing scrolls.
        const int by = forward ? r.bottom() + 1 - p->rect().bottom() : r.top() - 1 - p->rect().top();
        if ((forward && by <= 0) || (!forward && by >= 0))
            return false;
        QScrollBar *bar = area->verticalScrollBar();
        const int was = bar->value();
        bar->setValue(was + by);
        return bar->value() != was;
    }
    return false;
}

bool enterAtEdge(QWidget *to, const QWidget *from, bool forward)
{
    bool moved = false;
    for (QWidget *p = to->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        // An area that already holds from is one Tab is moving inside, so it keeps its position.
        if (!area || area->viewport() != p || (from && area->isAncestorOf(from)))
            continue;
        QScrollBar *bar = area->verticalScrollBar();
        const int was = bar->value();
        // Goes to the start or the end regardless of where to lies inside the area.
        bar->setValue(forward ? bar->minimum() : bar->maximum());
        moved = moved || bar->value() != was;
    }
    return moved;
}

QWidget *currentScreen(QWidget *window)
{
    QWidget *layer = topLayer(window);
    auto *nav = qobject_cast<NavigationController *>(layer);
    if (!nav) {
        // When the layer is not itself a navigation controller, the first visible one among its
        // descendants is used, in findChildren order.
        for (NavigationController *each : layer->findChildren<NavigationController *>()) {
            if (each->isVisible()) {
                nav = each;
                break;
            }
        }
    }
    if (nav && nav->topViewController())
        return nav->topViewController();
    return layer;
}

QWidget *firstStopIn(const QList<QWidget *> &stops, const QWidget *holder)
{
    for (QWidget *w : stops) {
        if (w == holder || holder->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

} // namespace keyboardfocus

QWidget *topLayer(QWidget *window)
{
    // Only a Window has layers; any other window is its own layer.
    if (!qobject_cast<Window *>(window))
        return window;
    const QObjectList children = window->children();
    // Children later in the list are stacked higher, so the last visible child that takes mouse
    // events is the one on top. A focus frame is never a layer.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(*it);
        if (w && !w->isWindow() && w->isVisible() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)
            && !qobject_cast<QFocusFrame *>(w))
            return w;
    }
    return window;
}

QList<QWidget *> keyboardControls(QWidget *window)
{
    QList<QWidget *> out;
    if (QWidget *layer = topLayer(window))
        keyboardfocus::collect(layer, layer, out);
    return out;
}

void setReachedThroughAnother(QWidget *control)
{
    if (control)
        control->setProperty(keyboardfocus::kReachedThrough, true);
}

void setChoiceGroup(QWidget *container, std::function<void(QWidget *member)> choose)
{
    if (!container)
        return;
    // Calling again on the same container only replaces choose, so a container never holds two
    // groups.
    if (auto *held = keyboardfocus::groupHeldBy(container))
        held->choose = std::move(choose);
    else
        new keyboardfocus::ChoiceGroup(container, std::move(choose));
}

QWidget *firstKeyboardControlIn(QWidget *holder)
{
    // Searches the raw controls of the whole top layer of holder's window, not tabStops, so a
    // choice group's members are found one by one.
    return holder ? keyboardfocus::firstStopIn(keyboardControls(holder->window()), holder) : nullptr;
}

} // namespace platform
