/*
 * Builds the charter form's footer: a row that opens a list of aircraft types, a remark box with a
 * drawn hint, and a submit button. initView loads one page of types from the shared download
 * client. The reply is filtered by passenger count into planeTypeArray and laid out as
 * VQPlaneTypeOptionView entries. Each entry reports its taps to didTapTypeOptionViewWithData,
 * which keeps selectedTypeArray and the label in step. Opening the list or focusing the remark
 * asks the delegate to resize or scroll, and submitting hands the chosen types and the remark to
 * the delegate.
 */
#include "VQCharterPlaneFooterView.h"

#include "Accessible.h"
#include "Images.h"
#include "JsonText.h"
#include "Keyboard.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQMemberCardStyle.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QEvent>
#include <QStringList>

namespace {
const QColor kBorder(201, 202, 203);
const QColor kHintColor(179, 180, 181);
constexpr int kWidth = platform::Window::kWidth;
// The list starts 5 px below the selector row, which runs from y 10 to 50.
constexpr int kListTop = 55;

void setLabelColor(QLabel *label, const QColor &color)
{
    platform::setPaletteColor(label, QPalette::WindowText, color);
}
} // namespace

// The same text serves as the drawn hint and as the remark box's accessible name.
const QString VQCharterPlaneFooterView::kRemarkPlaceholder = QStringLiteral("如您有特殊要求，请让我们知道");

// --- one entry ---

VQPlaneTypeOptionView::VQPlaneTypeOptionView(QWidget *parent)
    : VQTapView(parent)
{
    setObjectName(QStringLiteral("VQPlaneTypeOptionView"));
    platform::setAccessibleRole(this, QAccessible::CheckBox); // an aircraft type, ticked or not
    VQMemberCardStyle::frame(this, kBorder);
    fImageView = new QLabel(this);
    fImageView->setObjectName(QStringLiteral("fImageView"));
    fImageView->setGeometry(8, 6, 18, 18);
    // The tick image and the text let mouse events through, so a tap reaches the entry itself.
    fImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    textLabel = VQMemberCardStyle::label(this, QStringLiteral("textLabel"), QString(), QRect(34, 0, 300, 30), 14);
    textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setHighlighted(false);
    connect(this, &VQTapView::tapped, this, [this] { tapSelf(); });
}

void VQPlaneTypeOptionView::setHighlighted(bool on)
{
    // m_highlighted drives both the tick picture and the checked state; isSelected is tracked
    // separately, in tapSelf.
    m_highlighted = on;
    platform::setAccessibleChecked(this, on);
    fImageView->setPixmap(platform::imageNamed(on ? QStringLiteral("typeTickOn") : QStringLiteral("typeTick"),
                                               QSize(18, 18)));
}

void VQPlaneTypeOptionView::initView()
{
    // Entries always start unticked; dataDictionary must be set before this is called.
    isSelected = false;
    setHighlighted(false);
    const QString name = labelText(dataDictionary.value(QStringLiteral("salesPlaneMdlName")));
    const QString pax = labelText(dataDictionary.value(QStringLiteral("paxCapacity")));
    const QJsonValue voyage = dataDictionary.value(QStringLiteral("maxVoyage"));
    // The text is "name pax" or, when maxVoyage is present, "name pax,voyage"; a null or missing
    // voyage drops the comma part.
    textLabel->setText(voyage.isNull() || voyage.isUndefined()
                           ? QStringLiteral("%1 %2").arg(name, pax)
                           : QStringLiteral("%1 %2,%3").arg(name, pax, labelText(voyage)));
    setAccessibleName(textLabel->text());
    // Types too small for the party are greyed out and lose their tick image; layoutEntries also
    // disables them.
    const bool can = dataDictionary.value(QStringLiteral("isCanSelect")).toBool();
    setLabelColor(textLabel, can ? QColor(51, 51, 51) : QColor(200, 201, 203));
    fImageView->setVisible(can);
}

void VQPlaneTypeOptionView::tapSelf()
{
    // Disabled entries ignore taps.
    if (!isEnabled())
        return;
    // The highlight and isSelected flip together, then the delegate adds or removes the record.
    setHighlighted(!m_highlighted);
    isSelected = !isSelected;
    if (auto *d = m_delegate.get())
        d->didTapTypeOptionViewWithData(dataDictionary, isSelected);
}

// --- the chooser ---

VQCharterPlaneFooterView::VQCharterPlaneFooterView(QWidget *parent)
    : VQTapView(parent, Background)
{
    setObjectName(QStringLiteral("VQCharterPlaneFooterView"));
    connect(this, &VQTapView::tapped, this, [this] { tapCharterPlaneView(); });

    selectPlaneTypeView = new VQTapView(this);
    selectPlaneTypeView->setObjectName(QStringLiteral("selectPlaneTypeView"));
    platform::setAccessibleRole(selectPlaneTypeView, QAccessible::Button); // opens the types' list
    auto *caption = VQMemberCardStyle::label(selectPlaneTypeView, QStringLiteral("planeTypeCaption"),
                                             QStringLiteral("机型"), QRect(12, 0, 40, 40), 15);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    planeTypeLabel = VQMemberCardStyle::label(selectPlaneTypeView, QStringLiteral("planeTypeLabel"), QString(),
                                              QRect(56, 0, 265, 40), 14);
    planeTypeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chevron = new QLabel(selectPlaneTypeView);
    m_chevron->setGeometry(330, 13, 14, 14);
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(selectPlaneTypeView, &VQTapView::tapped, this, [this] { tapSelectPlaneTypeView(); });

    planeTypeView = new QWidget(this);
    planeTypeView->setObjectName(QStringLiteral("planeTypeView"));

    nodeView = new QWidget(this);
    nodeView->setObjectName(QStringLiteral("nodeView"));
    nodeTextView = new QPlainTextEdit(nodeView);
    nodeTextView->setObjectName(QStringLiteral("nodeTextView"));
    nodeTextView->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(nodeTextView);
    nodeTextView->setStyleSheet(QStringLiteral("QPlainTextEdit{background:white;border:none;font-size:14px;}"));
    nodeTextView->installEventFilter(this);
    // The hint is drawn over the empty remark, not held as its text: a screen reader reads the
    // remark by its hint and gets what was typed, nothing else, as its text.
    nodeTextView->setAccessibleName(kRemarkPlaceholder);
    m_remarkHint = new QLabel(kRemarkPlaceholder, nodeTextView->viewport());
    m_remarkHint->setObjectName(QStringLiteral("remarkHint"));
    m_remarkHint->setTextFormat(Qt::PlainText);
    m_remarkHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_remarkHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_remarkHint->setStyleSheet(QStringLiteral("QLabel{background:transparent;font-size:14px;color:rgb(170,172,175);}"));

    enterButton = new QPushButton(QStringLiteral("提交"), this);
    enterButton->setObjectName(QStringLiteral("enterButton"));
    connect(enterButton, &QPushButton::clicked, this, [this] { tapEnterButton(); });
}

VQCharterPlaneFooterView::~VQCharterPlaneFooterView()
{
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // Clears the shared client's delegate only while it still points at this view.
    if (client->delegate() == this)
        client->setDelegate(nullptr);
}

void VQCharterPlaneFooterView::initView()
{
    VQMemberCardStyle::frame(selectPlaneTypeView, kBorder);
    VQMemberCardStyle::frame(nodeView, kBorder);
    enterButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;font-size:17px;"
                                              "border:0.5px solid rgb(120,47,151);border-radius:5px;}"));
    planeTypeView->hide();
    isShowPlaneTypeView = false;
    platform::setAccessibleExpanded(selectPlaneTypeView, false);
    // Resets to an empty choice with pHeight 1, so the closed list is 1 px tall.
    selectedTypeArray = QJsonArray();
    pHeight = 1;
    showPlaneTypes(QString());
    showRemarkPlaceholder(true);
    layoutContent();

    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQDownloadManager *client = VQDownloadManager::sharedDownloadManager();
    // Takes over the shared client's delegate, replacing any earlier one.
    client->setDelegate(this);
    client->selectPlaneTypeWithPageNo(1, kPageSize);
}

void VQCharterPlaneFooterView::selectPlaneTypeDelagate(const QJsonObject &reply)
{
    zrAllTools::hidenHUD();
    // On an error, a tip is shown and the list stays as it was.
    if (reply::code(reply) != 200) {
        zrAllTools::showTipTextOnWindow(reply::errorText(reply));
        return;
    }
    // One page was asked for: a longer list is cut to it, so the chooser holds at most that
    // many entries however many the server sends.
    yuanPlaneTypeArray = pageRecords(reply, kPageSize);
    // The list is first filtered for 2 passengers.
    filterThePlaneTypeWithpeopleNum(2);
}

void VQCharterPlaneFooterView::filterThePlaneTypeWithpeopleNum(qint64 peopleNum)
{
    planeTypeArray = QJsonArray();
    for (const QJsonValue &v : std::as_const(yuanPlaneTypeArray)) {
        QJsonObject record = v.toObject();
        const QJsonValue max = record.value(QStringLiteral("maxPaxCapacity"));
        // A type with no maxPaxCapacity is always selectable. Otherwise a maximum of 8 passes for
        // 2 passengers, while a maximum of 1 does not.
        const bool can = max.isNull() || max.isUndefined() || jsonInt(max) >= peopleNum;
        record.insert(QStringLiteral("isCanSelect"), can);
        planeTypeArray.append(record);
    }
    // The records were rebuilt, so the old entries and any earlier choice are dropped, and the
    // label goes back to its hint.
    qDeleteAll(m_entries);
    m_entries.clear();
    selectedTypeArray = QJsonArray();
    showPlaneTypes(QString());
    layoutEntries();
}

void VQCharterPlaneFooterView::layoutEntries()
{
    // With nothing to lay out, pHeight keeps its previous value.
    if (planeTypeArray.isEmpty())
        return;
    // Each entry is a full row wide, so every entry ends its line. After one entry, x is 10 +
    // (W-20) + 10 = W, and W + (W-20) >= W.
    const int entryWidth = kWidth - 20;
    int x = 10;
    int y = 5;
    bool endedLine = false;
    for (const QJsonValue &v : std::as_const(planeTypeArray)) {
        auto *entry = new VQPlaneTypeOptionView(planeTypeView);
        entry->setGeometry(x, y, entryWidth, 30);
        entry->setDelegate(this);
        entry->dataDictionary = v.toObject();
        entry->initView();
        entry->setEnabled(entry->dataDictionary.value(QStringLiteral("isCanSelect")).toBool());
        entry->show();
        m_entries.append(entry);
        x += entryWidth + 10;
        endedLine = x + entryWidth >= kWidth;
        if (endedLine) {
            y += 40;
            x = 10;
        }
    }
    // Trace with 3 entries: y goes 5, 45, 85, 125 and endedLine ends true, so pHeight is 125; the
    // last 40 px step already covers a 30 px entry plus a 10 px gap.
    pHeight = endedLine ? y : y + 30;
    // An open list is resized and reported at once; a closed list keeps its 1 px until it is
    // opened.
    if (isShowPlaneTypeView) {
        planeTypeView->resize(kWidth, int(pHeight));
        if (auto *d = m_delegate.get())
            d->changeFooterViewFrameWithHeight(pHeight - 1);
    }
}

QList<VQPlaneTypeOptionView *> VQCharterPlaneFooterView::optionViews() const
{
    return m_entries;
}

void VQCharterPlaneFooterView::didTapTypeOptionViewWithData(const QJsonObject &data, bool selected)
{
    if (selected) {
        selectedTypeArray.append(data);
    } else {
        // Walks backwards so removeAt does not skip an index, and drops every record equal to
        // data.
        for (qsizetype i = selectedTypeArray.size() - 1; i >= 0; --i) {
            if (selectedTypeArray.at(i).toObject() == data)
                selectedTypeArray.removeAt(i);
        }
    }
    // The label is the chosen names, always rebuilt from the list, never edited piecewise.
    QStringList names;
    for (const QJsonValue &v : std::as_const(selectedTypeArray))
        names.append(labelText(v.toObject().value(QStringLiteral("salesPlaneMdlName"))));
    showPlaneTypes(names.join(u','));
}

void VQCharterPlaneFooterView::showPlaneTypes(const QString &names)
{
    // With no names, the hint shows in grey; otherwise the names show in black.
    planeTypeLabel->setText(names.isEmpty() ? QStringLiteral("选择机型") : shownText(names));
    setLabelColor(planeTypeLabel, names.isEmpty() ? kHintColor : QColor(Qt::black));
    selectPlaneTypeView->setAccessibleName(platform::spokenText({QStringLiteral("机型"), planeTypeLabel->text()}));
}

void VQCharterPlaneFooterView::tapSelectPlaneTypeView()
{
    isShowPlaneTypeView = !isShowPlaneTypeView;
    planeTypeView->setVisible(isShowPlaneTypeView);
    platform::setAccessibleExpanded(selectPlaneTypeView, isShowPlaneTypeView);
    layoutContent();
    if (auto *d = m_delegate.get())
        d->changeFooterViewFrameWithHeight(isShowPlaneTypeView ? pHeight - 1 : 0);
}

void VQCharterPlaneFooterView::layoutContent()
{
    // open is how far the remark box and the button move down while the list shows.
    const int open = isShowPlaneTypeView ? int(pHeight) - 1 : 0;
    selectPlaneTypeView->setGeometry(10, 10, kWidth - 20, 40);
    planeTypeView->setGeometry(0, kListTop, kWidth, isShowPlaneTypeView ? int(pHeight) : 1);
    m_chevron->setPixmap(platform::imageNamed(isShowPlaneTypeView ? QStringLiteral("chevronUp")
                                                                  : QStringLiteral("chevronDown"),
                                              QSize(14, 14)));
    // The remark box sits 10 px below the selector row.
    nodeView->setGeometry(10, 60 + open, kWidth - 20, 90);
    nodeTextView->setGeometry(6, 4, kWidth - 32, 82);
    // Where the document's first line is drawn, in the remark's font.
    const int margin = int(nodeTextView->document()->documentMargin());
    // The hint is inset by the document margin so that it lines up with the first typed line.
    m_remarkHint->setGeometry(margin, margin, kWidth - 32 - 2 * margin, 40);
    // 165 is the remark box's top at 60, plus its 90 px height, plus a 15 px gap.
    enterButton->setGeometry(10, 165 + open, kWidth - 20, 44);
}

bool VQCharterPlaneFooterView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == nodeTextView) {
        if (event->type() == QEvent::FocusIn) {
            if (!m_remarkHint->isHidden())
                showRemarkPlaceholder(false);
            // The delegate is asked to scroll the footer into view when the remark box gains
            // focus.
            if (auto *d = m_delegate.get())
                d->scrollToFooter();
        } else if (event->type() == QEvent::FocusOut) {
            // The hint returns on focus loss only if nothing was typed.
            if (nodeTextView->toPlainText().isEmpty())
                showRemarkPlaceholder(true);
        }
    }
    // The event is always passed on and never consumed here.
    return VQTapView::eventFilter(watched, event);
}

void VQCharterPlaneFooterView::showRemarkPlaceholder(bool on)
{
    nodeTextView->setPlainText(QString());
    // Shows or hides the drawn hint; the text box is cleared in both cases.
    m_remarkHint->setVisible(on);
    // The placeholder is the text itself, in grey.
    nodeTextView->setStyleSheet(QStringLiteral("QPlainTextEdit{background:white;border:none;font-size:14px;color:%1;}")
                                    .arg(on ? QStringLiteral("rgb(170,172,175)") : QStringLiteral("black")));
}

QString VQCharterPlaneFooterView::remark() const
{
    return nodeTextView->toPlainText();
}

void VQCharterPlaneFooterView::tapEnterButton()
{
    // At least one type must be ticked before submitting.
    if (selectedTypeArray.isEmpty()) {
        zrAllTools::showTipTextOnWindow(QStringLiteral("请选择机型!"));
        return;
    }
    // The delegate receives the chosen records and the typed remark.
    if (auto *d = m_delegate.get())
        d->didTapCommitButtonWithPlaneTypeArray(selectedTypeArray, remark());
}

void VQCharterPlaneFooterView::tapCharterPlaneView()
{
    // A tap on the footer's background ends editing, which closes the keyboard.
    platform::endEditing(this);
}
