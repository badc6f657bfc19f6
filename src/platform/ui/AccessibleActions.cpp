#include "Accessible.h"

#include "AccessibleReadings.h"
#include "Keyboard.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include <typeinfo>
#include <utility>

namespace platform {

using namespace accessible;

namespace {
constexpr char kLinkSpots[] = "vqAccessibleLinkSpots";
constexpr char kMoreActions[] = "vqAccessibleMoreActions";
constexpr char kOwnKeys[] = "vqWorksOwnKeys";
constexpr char kShowing[] = "vqAccessibleShowing"; // what the reader was last told

// The actions a widget offers besides its press (offerActions), kept as a child of it.
class MoreActions final : public QObject
{
public:
    MoreActions(QWidget *widget, std::function<QStringList()> names, std::function<void(const QString &)> run)
        : QObject(widget)
        , names(std::move(names))
        , run(std::move(run))
    {
        setObjectName(QLatin1String(kMoreActions));
    }
    static MoreActions *of(const QWidget *widget)
    {
        return widget->findChild<MoreActions *>(QLatin1String(kMoreActions), Qt::FindDirectChildrenOnly);
    }
    const std::function<QStringList()> names;
    const std::function<void(const QString &)> run;
};

// Over a link of a text browser, on its page (where the keyboard looks for controls in a
// scroll area): nothing drawn, taps pass to the browser; a press that reaches it (a screen
// reader's, or Return on it) is handed on to the page where the link is.
class LinkSpot final : public QWidget
{
public:
    LinkSpot(QTextBrowser *view)
        : QWidget(view->viewport())
        , m_view(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleRole(this, QAccessible::Link);
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QWidget *page = m_view->viewport();
            QMouseEvent handed(mouse->type(), mapToParent(mouse->position()), mouse->globalPosition(), mouse->button(),
                               mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(page, &handed);
            return true;
        }
        default:
            return QWidget::event(event);
        }
    }

private:
    QTextBrowser *m_view;
};

// Keeps a link spot over each link of a browser: placed again when the text, the size or the
// scroll changes.
class LinkSpots final : public QObject
{
public:
    explicit LinkSpots(QTextBrowser *view)
        : QObject(view)
        , m_view(view)
    {
        setObjectName(QLatin1String(kLinkSpots));
        view->viewport()->installEventFilter(this);
        connect(view->document(), &QTextDocument::contentsChanged, this, &LinkSpots::placeSoon);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &LinkSpots::placeSoon);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LinkSpots::placeSoon);
        placeSoon();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            placeSoon();
        return false;
    }

    // Once the browser has laid its text out anew (it does so after these signals and events).
    void placeSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pending = false;
            place();
        }, Qt::QueuedConnection);
    }

    void place()
    {
        int used = 0;
        for (QTextBlock block = m_view->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                    continue;
                QTextCursor from(m_view->document());
                from.setPosition(fragment.position());
                QTextCursor to(from);
                to.setPosition(fragment.position() + fragment.length());
                const QRect rect = m_view->cursorRect(from).united(m_view->cursorRect(to)); // on the page
                if (used == m_spots.size())
                    m_spots.append(new LinkSpot(m_view));
                LinkSpot *spot = m_spots.at(used++);
                spot->setGeometry(rect);
                spot->setAccessibleName(fragment.text());
                spot->show();
            }
        }
        for (qsizetype i = used; i < m_spots.size(); ++i)
            m_spots.at(i)->hide();
    }

private:
    QTextBrowser *m_view;
    QList<LinkSpot *> m_spots;
    bool m_pending = false;
};

bool showsSomething(const QAbstractButton *button)
{
    return !button->icon().isNull() || !button->text().isEmpty();
}

// Every button reads as Qt reads it (a checkable one as a check box, an exclusive one as a
// radio button, with its checked and pressed states), and is pressed or toggled by a tap in its
// middle: Qt's own reading would toggle a tick without a click, so nothing that follows the
// tick would run, and press a button by a timer of its own without ending the editing. A
// button that may be left empty reads as invisible while it shows nothing.
class TapButton final : public QAccessibleWidget
{
public:
    TapButton(QAbstractButton *button, bool quietWhileEmpty)
        : QAccessibleWidget(button, QAccessible::Button)
        , m_quiet(quietWhileEmpty)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QAccessible::Role role() const override
    {
        // A button that can be the chosen one (a calendar day) is one of several.
        if (!button()->isCheckable())
            return widget()->property(kSelected).isValid() ? QAccessible::RadioButton : QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        QString out = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && out.isEmpty()) {
            // The title without its shortcut marks ("&&" shows one "&").
            const QString title = button()->text();
            for (qsizetype i = 0; i < title.size(); ++i) {
                if (title.at(i) == QLatin1Char('&') && ++i == title.size())
                    break;
                out += title.at(i);
            }
        }
        return out;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_quiet && !showsSomething(button()))
            s.invisible = true;
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (auto *box = qobject_cast<QCheckBox *>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (auto *push = qobject_cast<QPushButton *>(button()); push && push->isDefault())
            s.defaultButton = true;
        // A button that can be the chosen one (a calendar day).
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        chosenAsChecked(s);
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction() || name == toggleAction())
            tap(button());
        else
            QAccessibleWidget::doAction(name);
    }

private:
    bool m_quiet;
};

// Tells assistive technology when an empty button comes to show something, or goes empty, as
// if it were shown or hidden: looked at as it is painted (a new picture or title is always
// painted). As it shows, Qt tells it already.
class ShowingWatch final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::Show)
            return false;
        auto *button = static_cast<QAbstractButton *>(watched);
        const bool shows = showsSomething(button);
        if (button->property(kShowing).toBool() == shows)
            return false;
        button->setProperty(kShowing, shows);
        if (event->type() == QEvent::Paint && QAccessible::isActive()) {
            QAccessibleEvent told(button, shows ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&told);
        }
        return false;
    }
};

// A label that takes the focus lays its text out as a document from then on, a pixel higher
// than its plain drawing: the label hears no focus-in (a reader is told of the focus by Qt all
// the same, as the focus is given).
class PlainLabelKeeper final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::FocusIn; }
};
} // namespace

bool isShowingNothing(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button && button->property(kQuiet).isValid() && !showsSomething(button);
}

void offerOnlyWhileShowing(QAbstractButton *button)
{
    installFactory();
    if (!button || button->property(kQuiet).isValid())
        return;
    button->setProperty(kQuiet, true);
    button->setProperty(kShowing, showsSomething(button));
    button->installEventFilter(new ShowingWatch(button));
    remakeReading(button, typeid(TapButton));
}

QStringList accessible::moreActions(const QWidget *widget)
{
    const MoreActions *more = MoreActions::of(widget);
    return more ? more->names() : QStringList();
}

bool accessible::runMoreAction(QWidget *widget, const QString &name)
{
    const MoreActions *more = MoreActions::of(widget);
    if (!more || !more->names().contains(name))
        return false;
    more->run(name);
    return true;
}

QAccessibleInterface *accessible::newTapButton(QAbstractButton *button, bool quietWhileEmpty)
{
    return new TapButton(button, quietWhileEmpty);
}

void offerLinks(QTextBrowser *view)
{
    installFactory();
    if (view && !view->findChild<QObject *>(QLatin1String(kLinkSpots), Qt::FindDirectChildrenOnly))
        new LinkSpots(view);
}

void offerActions(QWidget *widget, std::function<QStringList()> names, std::function<void(const QString &)> run)
{
    if (!widget || !names || !run)
        return;
    delete MoreActions::of(widget);
    new MoreActions(widget, std::move(names), std::move(run));
}

void setWorksOwnKeys(QWidget *widget)
{
    if (!widget)
        return;
    widget->setProperty(kOwnKeys, true);
    widget->setFocusPolicy(ownKeysFocusPolicy(widget));
}

bool worksOwnKeys(const QWidget *widget)
{
    return widget && widget->property(kOwnKeys).toBool();
}

Qt::FocusPolicy ownKeysFocusPolicy(const QWidget *widget)
{
    // Reached by Tab alone, as a control is: a tap gives it no focus. Qt draws a label that
    // takes the focus through a text document, a pixel off its plain drawing, so a label keeps
    // none: the keyboard's own Tab gives it the focus all the same.
    return qobject_cast<const QLabel *>(widget) ? Qt::NoFocus : Qt::TabFocus;
}

void readAtTab(QWidget *text)
{
    if (!text)
        return;
    if (qobject_cast<QLabel *>(text)) {
        static PlainLabelKeeper keeper;
        text->installEventFilter(&keeper);
    } else {
        setAccessibleRole(text, QAccessible::StaticText);
    }
    setWorksOwnKeys(text);
}

} // namespace platform
