/*
 * Lays out the passenger editor: a two-tab strip with a sliding indicator, a horizontally paged
 * scroll area with the basic-information and preference pages side by side, and a save button
 * below. Tabs and scrolling drive each other. A tab click animates the indicator and scrolls the
 * area, and every change of the scroll bar moves the indicator in proportion and ends editing. It
 * also serves the picker and the basic-information view: a document row opens the picker, and the
 * kind chosen is written into that view's credentialsArray and its row. Most methods use widgets
 * that viewDidLoad creates, so it must run first.
 */
#include "VQEditContactsViewController.h"

#include "Clock.h"
#include "Keyboard.h"
#include "Log.h"
#include "Palette.h"
#include "TouchScrolling.h"
#include "VQCredentialsCell.h"
#include "Window.h"

#include <QEasingCurve>
#include <QScrollBar>

namespace {
constexpr int W = platform::Window::kWidth;
constexpr int H = platform::Window::kHeight;
constexpr int kTabHeight = 44;
constexpr int kPageHeight = H - 162;
const QColor kSelected(129, 58, 145);
const QColor kUnselected(85, 85, 85);
} // namespace

VQEditContactsViewController::VQEditContactsViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQEditContactsViewController"));
}

void VQEditContactsViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    // The screen's fixed parts: tab strip, paged container and save button.
    setAutoFillBackground(true);
    topView = new QWidget(this);
    topView->setObjectName(QStringLiteral("topView"));
    topView->setGeometry(0, 0, W, kTabHeight);
    platform::fillBackground(topView, Qt::white);
    basicInformationBtn = new QPushButton(QStringLiteral("基本信息"), topView);
    basicInformationBtn->setObjectName(QStringLiteral("basicInformationBtn"));
    basicInformationBtn->setGeometry(0, 0, W / 2, kTabHeight);
    likeAndTabooBtn = new QPushButton(QStringLiteral("喜好禁忌"), topView);
    likeAndTabooBtn->setObjectName(QStringLiteral("likeAndTabooBtn"));
    // The second tab takes W − W / 2, so the two widths add up to W even when W is odd.
    likeAndTabooBtn->setGeometry(W / 2, 0, W - W / 2, kTabHeight);
    for (QPushButton *b : {basicInformationBtn, likeAndTabooBtn}) {
        b->setFlat(true);
        platform::setPaletteColor(b, QPalette::ButtonText, kUnselected);
    }
    connect(basicInformationBtn, &QPushButton::clicked, this, [this] { basicInformationClick(); });
    connect(likeAndTabooBtn, &QPushButton::clicked, this, [this] { likeAndTabooClick(); });

    contentScrollView = new QScrollArea(this);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    contentScrollView->setGeometry(0, kTabHeight, W, kPageHeight);
    contentScrollView->setFrameShape(QFrame::NoFrame);
    // contentView has no parent until initView hands it to the scroll area with setWidget.
    contentView = new QWidget;
    contentView->setObjectName(QStringLiteral("contentView"));

    saveBtn = new QPushButton(QStringLiteral("保存"), this);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    saveBtn->setGeometry(10, kTabHeight + kPageHeight + 10, W - 20, 40);
    connect(saveBtn, &QPushButton::clicked, this, [this] { saveClick(); });

    initView();
    // baseView is created in initView, so its delegate can only be set after that call.
    baseView->setDelegate(this);
}

void VQEditContactsViewController::initView()
{
    // The first page starts selected, with the indicator at x 0 under the first tab.
    platform::setPaletteColor(basicInformationBtn, QPalette::ButtonText, kSelected);
    creatBanner(0);
    saveBtn->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);background:white;"
                                          "border:0.5px solid rgb(120,47,151);border-radius:5px;}"));

    baseView = new VQBasicInformationView(QRect(0, 0, W, kPageHeight), contentView);
    // The pages sit at x 0 and x W in content 2W wide, so a scroll value of W shows the second
    // page.
    likeView = new VQLikeAndTabooView(QRect(W, 0, W, kPageHeight), contentView);
    contentView->setGeometry(0, 0, 2 * W, kPageHeight);

    contentScrollView->setWidget(contentView);
    // Not resizable keeps the content 2W wide instead of shrunk to the viewport, which is what
    // leaves room to scroll sideways.
    contentScrollView->setWidgetResizable(false);
    // The two pages turn by a drag as well as by the tabs.
    platform::applyTouchScrolling(contentScrollView, platform::ScrollAxis::Paging);
    contentScrollView->horizontalScrollBar()->setValue(0);
    connect(contentScrollView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int) { scrollViewDidScroll(); });

    // didSelectButton reads these tags to choose the colours.
    basicInformationBtn->setProperty("tag", 1);
    likeAndTabooBtn->setProperty("tag", 2);
}

void VQEditContactsViewController::creatBanner(int x)
{
    auto *layer = new QWidget(topView);
    layer->setObjectName(QStringLiteral("LGLayer"));
    layer->setAttribute(Qt::WA_StyledBackground, true);
    layer->setStyleSheet(QStringLiteral("background:rgb(129,58,145);border-radius:1px;"));
    // The indicator is 2 px high and half the width, 3 px above the strip's bottom edge.
    layer->setGeometry(x, topView->height() - 3, W / 2, 2);
    layer->show();
    LGLayer = layer;
}

void VQEditContactsViewController::bannerMoveTo(double x)
{
    if (!LGLayer)
        return;
    // A new move stops any move under way, so two animations never fight over the indicator; the
    // new one starts from where the indicator is now.
    if (m_bannerAnimation)
        m_bannerAnimation->stop();
    // Ease out over 0.3 s; the indicator stays where the move ends.
    const double from = LGLayer->geometry().x() + LGLayer->width() / 2.0;
    // The frames hold a guarded pointer, so a frame that runs after the indicator is destroyed
    // does nothing.
    QPointer<QWidget> layer = LGLayer;
    m_bannerAnimation = platform::animate(this, 300, [layer, from, x](qreal p) {
        if (!layer)
            return;
        const double eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(p);
        const double centre = from + (x - from) * eased;
        layer->move(qRound(centre - layer->width() / 2.0), layer->y());
    });
}

void VQEditContactsViewController::moveToOffsetX(double x)
{
    const double c1 = basicInformationBtn->geometry().center().x();
    const double c2 = likeAndTabooBtn->geometry().center().x();
    // Maps the scroll offset linearly between the two tab centres. With W = 360 the centres are 89
    // and 269, so an offset of 180 puts the indicator's centre at 179.
    const double t = c1 + (x / W) * (c2 - c1);
    bannerMoveTo(t);
    // Tab colours switch only once a page comes to rest.
    if (t == c1)
        didSelectButton(basicInformationBtn);
    else if (t == c2)
        didSelectButton(likeAndTabooBtn);
}

void VQEditContactsViewController::didSelectButton(QPushButton *button)
{
    // A null button or one without a tag gives 0, which changes no colour.
    const int tag = button ? button->property("tag").toInt() : 0;
    if (tag == 1) {
        platform::setPaletteColor(basicInformationBtn, QPalette::ButtonText, kSelected);
        platform::setPaletteColor(likeAndTabooBtn, QPalette::ButtonText, kUnselected);
    } else if (tag == 2) {
        platform::setPaletteColor(basicInformationBtn, QPalette::ButtonText, kUnselected);
        platform::setPaletteColor(likeAndTabooBtn, QPalette::ButtonText, kSelected);
    }
}

void VQEditContactsViewController::scrollToPage(int page)
{
    if (m_pageAnimation)
        m_pageAnimation->stop();
    QScrollBar *bar = contentScrollView->horizontalScrollBar();
    const int from = bar->value();
    // The target is the page times the view's width. The bar moves linearly over 300 ms, and each
    // step fires scrollViewDidScroll, which moves the indicator as well.
    const int to = page * width();
    m_pageAnimation = platform::animate(this, 300, [bar, from, to](qreal p) {
        bar->setValue(qRound(from + (to - from) * p));
    });
}

void VQEditContactsViewController::basicInformationClick()
{
    // The click moves the indicator and colours at once; the scroll that follows moves them again
    // as it passes.
    bannerMoveTo(basicInformationBtn->geometry().center().x());
    didSelectButton(basicInformationBtn);
    scrollToPage(0);
}

void VQEditContactsViewController::likeAndTabooClick()
{
    bannerMoveTo(likeAndTabooBtn->geometry().center().x());
    didSelectButton(likeAndTabooBtn);
    scrollToPage(1);
}

void VQEditContactsViewController::saveClick()
{
    // Both pages submit, one after the other.
    baseView->submitData();
    likeView->submitData();
}

void VQEditContactsViewController::scrollViewDidScroll()
{
    const int x = contentScrollView->horizontalScrollBar()->value();
    qCDebug(lcUi) << "passenger editor scrolled to" << x;
    moveToOffsetX(x);
    // Any scroll ends editing, so an open keyboard goes away when the page turns.
    endEditing();
}

void VQEditContactsViewController::endEditing()
{
    platform::endEditing(this);
}

void VQEditContactsViewController::mousePressEvent(QMouseEvent *event)
{
    // A press on the screen itself ends editing before the base class sees the event.
    endEditing();
    VQBaseViewController::mousePressEvent(event);
}

void VQEditContactsViewController::keyboardShowWith(const platform::IndexPath &indexPath)
{
    QWidget *host = parentWidget() ? parentWidget() : this;
    auto *picker = new VQCertificatesPickerView;
    picker->setDelegate(this);
    picker->initView();
    // When the row has no cell, the picker is shown with no field to anchor to.
    auto *row = qobject_cast<VQCredentialsCell *>(baseView->tableView->cellForRow(indexPath));
    platform::Window::showOverlayOver(picker, host, row ? row->documentType : nullptr);
    certificatesPicker = picker;
    // indexp keeps the row the picker serves, for selectedPeopleCertificate to read back.
    indexp = indexPath;
}

void VQEditContactsViewController::selectedPeopleCertificate(const QString &certificateType)
{
    qCDebug(lcUi) << "certificate kind chosen for row" << indexp.row;
    // Rows sit one ahead of credentialsArray: row 1 is element 0. Row 0 and rows past the array
    // are ignored.
    const int i = indexp.row - 1;
    if (i < 0 || i >= baseView->credentialsArray.size())
        return;
    baseView->credentialsArray[i] = certificateType;
    // The row's field shows the kind chosen; it stays, so the keyboard's focus goes back to it
    // (a reload would make the row anew, the same to see, and the focus would lose its field).
    if (auto *cell = qobject_cast<VQCredentialsCell *>(baseView->tableView->cellForRow(indexp)))
        cell->documentType->setText(certificateType);
    else
        baseView->tableView->reloadData();
}

void VQEditContactsViewController::didSelectedKeyboardWillHide()
{
    // The hiding of the picker's keyboard is handled by the basic-information view.
    baseView->keyboardWillHide();
}
