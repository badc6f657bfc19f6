/*
 * Lays out the after-order panel: the confirmation text at the top, with the hotline as a link,
 * and a sideways-scrolling strip of eight shortcut views along the bottom, kStripHeight high.
 * initView takes the panel height from the session or measures it with heightForHotline, which
 * lays out the same document that fillDocument builds, so the text and the strip fit. Each
 * shortcut's tap comes back through didTapButtonWithIndex and becomes one delegate method, chosen
 * by index. Tapping the hotline link opens an action sheet whose static handler dials or copies
 * the configured number.
 */
#include "VQBuyOverBottomView.h"

#include "Accessible.h"
#include "AlertView.h"
#include "AppSettings.h"
#include "Images.h"
#include "Log.h"
#include "Palette.h"
#include "Services.h"
#include "TouchScrolling.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

const QString VQBuyOverBottomView::kHotlineLink = QStringLiteral("vqhotline:call");

namespace {
// Caption and picture name of one strip button. An entry's position in the array is the button's
// index, so reordering entries changes which delegate method each picture sends.
struct Shortcut
{
    const char *caption;
    const char *picture;
};
// By index; the delegate method of each index is chosen in didTapButtonWithIndex.
constexpr Shortcut kShortcuts[VQBuyOverBottomView::kShortcutCount] = {
    {"回到主页", "buyOverBack.png"},  {"我的订单", "buyOverOeder.png"}, {"我要包机", "planeCharter.png"},
    {"特价航段", "tejiahangduan.png"}, {"小时卡", "hourCard.png"},      {"分时共享", "timeShareing.png"},
    {"飞机托管", "planeHosting.png"},  {"可售飞机", "planeTrading.png"},
};

// The one font of the confirmation text, used both to measure it and to show it, so the measured
// height matches what is drawn.
QFont textFont()
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(16);
    return f;
}
} // namespace

VQBuyOverBottomView::VQBuyOverBottomView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQBuyOverBottomView"));
    platform::fillBackground(this, Qt::white);
}

void VQBuyOverBottomView::setDelegate(VQBuyOverBottomViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

VQBuyOverBottomViewDelegate *VQBuyOverBottomView::delegate() const
{
    return m_delegate.get();
}

QString VQBuyOverBottomView::confirmationText(const QString &hotline)
{
    return QStringLiteral("提交成功，客户经理将会尽快联系您，您也可拨打%1联系我们。您可继续操作：").arg(hotline);
}

void VQBuyOverBottomView::fillDocument(QTextDocument *document, const QString &hotline)
{
    const QString text = confirmationText(hotline);
    // The link run starts where the hotline first occurs in the text and covers its length.
    writeWithHotline(document, 0, textFont(), text, text.indexOf(hotline), hotline.size());
}

void VQBuyOverBottomView::writeWithHotline(QTextDocument *document, int margin, const QFont &font,
                                           const QString &text, qsizetype at, qsizetype length)
{
    // Clearing first lets the same document be filled again without keeping its earlier text.
    document->clear();
    document->setDocumentMargin(margin);
    document->setDefaultFont(font);
    QTextCursor cursor(document);
    QTextCharFormat plain;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(kHotlineLink);
    link.setForeground(QColor(232, 123, 91));
    // Three runs: the text before the hotline, the hotline in the link format, then the rest. The
    // anchor's href is the fixed kHotlineLink, never the number itself.
    cursor.insertText(text.left(at), plain);
    cursor.insertText(text.mid(at, length), link);
    cursor.insertText(text.mid(at + length), plain);
}

qreal VQBuyOverBottomView::heightForHotline(const QString &hotline, int width)
{
    QTextDocument document;
    fillDocument(&document, hotline);
    // Subtracting 20 matches the text view's width of w - 20 in initView. For text laid out 43.2
    // high, this returns 44 + 90 + 16 = 150.
    document.setTextWidth(width - 20);
    return std::ceil(document.size().height()) + kStripHeight + 16;
}

QTextBrowser *VQBuyOverBottomView::makeHotlineView(QWidget *parent)
{
    auto *view = new QTextBrowser(parent);
    view->setObjectName(QStringLiteral("indicateView"));
    view->setReadOnly(true);
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    view->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(view);
    platform::offerLinks(view); // the hotline reads as a link
    return view;
}

void VQBuyOverBottomView::initView()
{
    const QString hotline = AppSettings::current().serviceHotline;
    const int w = platform::Window::kWidth;
    // A positive height stored in the session wins, so every host uses the same figure; otherwise
    // the height is measured here.
    qreal measured = zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight;
    if (measured <= 0)
        measured = heightForHotline(hotline, w);
    const int h = int(std::ceil(measured));

    superScrollView = new QScrollArea(this);
    superScrollView->setObjectName(QStringLiteral("superScrollView"));
    superScrollView->setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(superScrollView, platform::ScrollAxis::Horizontal);
    // The strip takes the bottom kStripHeight of the panel, and the text view takes everything
    // above it.
    superScrollView->setGeometry(0, h - kStripHeight, w, kStripHeight);
    superContentView = new QWidget;
    superContentView->setObjectName(QStringLiteral("superContentView"));
    // Eight 90-wide views make a 720-wide content widget, which scrolls sideways when the window
    // is narrower.
    superContentView->setFixedSize(kShortcutCount * VQBuyOverBottomModeView::kSide, kStripHeight);
    for (int i = 0; i < kShortcutCount; ++i) {
        auto *mode = new VQBuyOverBottomModeView(superContentView);
        mode->setObjectName(QStringLiteral("VQBuyOverBottomModeView%1").arg(i));
        mode->move(i * VQBuyOverBottomModeView::kSide, 0);
        mode->button->setIcon(platform::imageNamed(QLatin1String(kShortcuts[i].picture), QSize(46, 46)));
        mode->titleLabel->setText(QString::fromUtf8(kShortcuts[i].caption));
        mode->button->setAccessibleName(mode->titleLabel->text()); // the picture above its caption
        // The mode view turns this tag back into i when tapped, and reports it to this panel as
        // its delegate.
        platform::setTag(mode, VQBuyOverBottomModeView::kBaseTag + i);
        mode->setDelegate(this);
    }
    superScrollView->setWidget(superContentView);

    indicateView = makeHotlineView(this);
    // Both the viewport and the browser are made transparent so the panel's white fill shows
    // behind the text.
    indicateView->viewport()->setAutoFillBackground(false);
    indicateView->setStyleSheet(QStringLiteral("QTextBrowser{background:transparent;}"));
    fillDocument(indicateView->document(), hotline);
    indicateView->setGeometry(10, 0, w - 20, h - kStripHeight);
    connect(indicateView, &QTextBrowser::anchorClicked, this, &VQBuyOverBottomView::textViewDidInteractWithURL);
}

void VQBuyOverBottomView::didTapButtonWithIndex(int index)
{
    VQBuyOverBottomViewDelegate *d = delegate();
    if (!d)
        return;
    switch (index) {
    case 0: d->didTapComeHomeMode(); break;
    case 1: d->didTapMyOrderMode(); break;
    case 2: d->didTapToBaojiMode(); break;
    case 3: d->didTapToDiaojiMode(); break;
    case 4: d->didTapToXiaoshikaMode(); break;
    case 5: d->didTapToTuoguanMode(); break;
    case 6: d->didTapToPlaneTradingMode(); break;
    case 7: d->didTaptoTimeShareMode(); break;
    case 8: d->didTapToShenghuofangshiMode(); break;
    default: break;
    }
}

void VQBuyOverBottomView::offerHotline(const QUrl &url)
{
    if (url != QUrl(kHotlineLink))
        return;
    // The link itself is never followed; the member chooses what to do with the number.
    auto *sheet = new platform::ActionSheet(QString(), QStringLiteral("取消"), QString(),
                                            {QStringLiteral("拨打电话"), QStringLiteral("复制文本")});
    sheet->setObjectName(QStringLiteral("hotlineSheet"));
    sheet->setAccessibleName(AppSettings::current().serviceHotline); // untitled: read by the number it works
    sheet->setHandler(&VQBuyOverBottomView::actionSheetClickedButtonAtIndex);
    sheet->show();
}

void VQBuyOverBottomView::actionSheetClickedButtonAtIndex(int index)
{
    qCDebug(lcUi) << "hotline sheet choice" << index;
    // The number is read again from the settings when the answer comes, not kept from when the
    // sheet opened.
    const QString hotline = AppSettings::current().serviceHotline;
    // 0 dials the number and 1 copies it and shows a tip; any other answer, such as cancel, does
    // nothing.
    if (index == 0) {
        platform::UrlOpener::instance().dial(hotline);
    } else if (index == 1) {
        platform::Pasteboard::general().setString(hotline);
        zrAllTools::showTipTextOnWindow(QStringLiteral("复制成功"));
    }
}
