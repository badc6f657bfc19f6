/*
 * Builds the overlays that ask a question with buttons answered by index: ChoiceOverlay holds the
 * buttons, the dimmed background, the tap handling and the screen-reader focus, while AlertView
 * lays its buttons in a centred box and ActionSheet stacks them at the bottom. A subclass
 * constructor sets m_cancelIndex before calling addButton for each title in index order, since
 * addButton checks it as each button is made. show puts the overlay on the window and positions
 * the box at once; a tap hides and schedules deletion before the handler and clicked run.
 */
#include "AlertView.h"

#include "Accessible.h"
#include "KeyboardFocus.h"
#include "Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

// Blue or red text is picked by the caller; the style sheet draws only the top border as the
// separator.
QPushButton *makeOverlayButton(const QString &title, QWidget *parent, const QColor &color, bool bold)
{
    auto *b = new QPushButton(title, parent);
    b->setFlat(true);
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPixelSize(17);
    f.setBold(bold);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;border-top:1px solid rgb(220,220,224);}")
                         .arg(color.name()));
    return b;
}

ChoiceOverlay::ChoiceOverlay(QWidget *parent)
    : QWidget(parent)
    , m_box(new QWidget(this))
{
    // Paired with the removal in the destructor, so the accessibility framework never calls back
    // into a destroyed overlay.
    QAccessible::installActivationObserver(this);
}

ChoiceOverlay::~ChoiceOverlay()
{
    QAccessible::removeActivationObserver(this);
}

QPushButton *ChoiceOverlay::addButton(const QString &title, const QString &namePrefix, bool bold, bool destructive)
{
    // The button's index is the count before it is added, so indexes follow the order of addButton
    // calls.
    const int index = int(m_buttons.size());
    QPushButton *b = makeOverlayButton(title, m_box, destructive ? QColor(255, 59, 48) : QColor(0, 122, 255), bold);
    b->setObjectName(namePrefix + QString::number(index));
    connect(b, &QPushButton::clicked, this, [this, index] { tapButton(index); });
    // m_cancelIndex must already be set when the cancel button is added, or Escape gets no button.
    if (index == m_cancelIndex)
        setCancelButton(b); // Escape answers with it
    m_buttons.append(b);
    return b;
}

QString ChoiceOverlay::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index]->text() : QString();
}

void ChoiceOverlay::show()
{
    // resizeEvent is called directly so the box is sized and placed as soon as it is shown, not
    // only after the next resize.
    Window::showOverlay(this);
    resizeEvent(nullptr);
    // Only alerts set m_announced; sheets are shown without an announcement.
    if (m_announced)
        announce(this);
}

void ChoiceOverlay::tapButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // Hidden and scheduled for deletion before answering, so a handler that shows another overlay
    // sees this one gone.
    hide();
    QPointer<ChoiceOverlay> self(this);
    deleteLater();
    // The handler may delete the overlay outright; the QPointer lets the signal be skipped then.
    if (m_handler)
        m_handler(index);
    if (self)
        Q_EMIT clicked(index);
}

void ChoiceOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Translucent black over the whole overlay dims the window beneath.
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}

void ChoiceOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Covers a reader already running when the overlay shows; accessibilityActiveChanged covers
    // one that starts afterwards.
    if (QAccessible::isActive())
        giveReaderTheFocus();
}

void ChoiceOverlay::accessibilityActiveChanged(bool active)
{
    // A reader started with the application is heard of a moment after an alert at start.
    if (active && isVisible())
        giveReaderTheFocus();
}

// A screen reader says an alert only as the focus comes into it (Orca says nothing of one that
// merely shows, and Qt sends it no alert event), so while one listens an alert takes the focus,
// at the control the keyboard would give it; no frame shows without the keyboard in use. Its
// window may not have the keyboard yet (an alert at start): the control gets it then.
void ChoiceOverlay::giveReaderTheFocus()
{
    // Does nothing for sheets, or when focus is already somewhere inside the overlay.
    if (m_announced && !isAncestorOf(window()->focusWidget()))
        giveFocus(firstKeyboardControlIn(this));
}

AlertView::AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
                     const QStringList &otherButtonTitles, QWidget *parent)
    : ChoiceOverlay(parent)
    , m_boxLayout(new QVBoxLayout(m_box))
    , m_title(new QLabel(title, m_box))
    , m_message(new QLabel(message, m_box))
{
    setObjectName(QStringLiteral("alertView"));
    // Read as an alert, its title (else its message) as its name, and announced as it shows.
    setAccessibleRole(this, QAccessible::AlertMessage);
    // An alert with no title is named by its message and gets no description, so the message is
    // not read twice.
    setAccessibleName(title.isEmpty() ? message : title);
    if (!title.isEmpty())
        setAccessibleDescription(message);
    m_announced = true;
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setAutoFillBackground(true);
    m_box->setStyleSheet(QStringLiteral("#alertBox{background:rgb(248,248,248);border-radius:12px;}"));
    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_message->setObjectName(QStringLiteral("alertMessage"));
    for (QLabel *l : {m_title, m_message}) {
        // Plain text, so markup characters in a title or message are shown as written.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
    }
    QFont tf = m_title->font();
    tf.setPixelSize(17);
    tf.setBold(true);
    m_title->setFont(tf);
    // An empty title or message hides its label, leaving no blank line.
    m_title->setVisible(!title.isEmpty());
    m_message->setVisible(!message.isEmpty());
    m_boxLayout->setContentsMargins(0, 16, 0, 0);
    m_boxLayout->setSpacing(6);
    m_boxLayout->addWidget(m_title);
    m_boxLayout->addWidget(m_message);
    m_boxLayout->addSpacing(10);

    QStringList titles;
    // The cancel button, when given, takes index 0 and is drawn bold.
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        titles << cancelButtonTitle;
    }
    titles << otherButtonTitles;
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        QPushButton *b = addButton(titles[i], QStringLiteral("alertButton"), i == m_cancelIndex, false);
        // Exactly two buttons sit side by side; any other count is stacked. For cancel "No" and
        // others ["Yes"], index 0 "No" goes left and bold, index 1 "Yes" right.
        if (titles.size() == 2)
            row->addWidget(b);
        else
            m_boxLayout->addWidget(b);
    }
    if (titles.size() == 2)
        m_boxLayout->addLayout(row);
    else
        delete row;
}

QString AlertView::title() const { return m_title->text(); }
QString AlertView::message() const { return m_message->text(); }

AlertView *AlertView::current()
{
    return Window::visibleOverlay<AlertView>();
}

void AlertView::resizeEvent(QResizeEvent *)
{
    // The box is 270 wide, its height set by its layout through adjustSize, and it is centred in
    // the overlay.
    const int w = 270;
    m_box->setFixedWidth(w);
    m_box->adjustSize();
    m_box->move((width() - w) / 2, (height() - m_box->height()) / 2);
}

ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                         const QStringList &otherButtonTitles, QWidget *parent)
    : ChoiceOverlay(parent)
{
    setObjectName(QStringLiteral("actionSheet"));
    setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(title);
    m_box->setObjectName(QStringLiteral("actionSheetBox"));
    m_box->setStyleSheet(QStringLiteral("#actionSheetBox{background:rgb(248,248,248);}"));
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!title.isEmpty()) {
        auto *t = new QLabel(title, m_box);
        t->setObjectName(QStringLiteral("actionSheetTitle"));
        t->setTextFormat(Qt::PlainText);
        t->setAlignment(Qt::AlignCenter);
        t->setMinimumHeight(44);
        layout->addWidget(t);
    }
    QStringList titles;
    // The destructive button, when given, is index 0 and red; cancel is last. With destructive
    // "Delete", others ["Share"] and cancel "Cancel" the indexes are 0, 1 and 2.
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        titles << destructiveButtonTitle;
    }
    titles << otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = int(titles.size());
        titles << cancelButtonTitle;
    }
    for (int i = 0; i < titles.size(); ++i) {
        // A 6-pixel gap separates the cancel button from the rest.
        if (i == m_cancelIndex)
            layout->addSpacing(6);
        layout->addWidget(
            addButton(titles[i], QStringLiteral("actionSheetButton"), i == m_cancelIndex, i == m_destructiveIndex));
    }
}

ActionSheet *ActionSheet::current()
{
    return Window::visibleOverlay<ActionSheet>();
}

void ActionSheet::resizeEvent(QResizeEvent *)
{
    // Full width, at the bottom, as high as its content.
    m_box->setFixedWidth(width());
    m_box->adjustSize();
    m_box->move(0, height() - m_box->height());
}

} // namespace platform
