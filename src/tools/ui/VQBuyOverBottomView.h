#pragma once

#include "VQBuyOverBottomModeView.h"
#include "WeakDelegate.h"

#include <QWidget>

class QFont;
class QScrollArea;
class QTextBrowser;
class QTextDocument;
class QUrl;

// What the host of the after-order panel does for each shortcut. The meaning of each method
// is the caption of the button that sends it (see VQBuyOverBottomView), not its name.
class VQBuyOverBottomViewDelegate
{
public:
    virtual ~VQBuyOverBottomViewDelegate() = default;
    virtual void didTapComeHomeMode() {}
    virtual void didTapMyOrderMode() {}
    virtual void didTapToBaojiMode() {}
    virtual void didTapToDiaojiMode() {}
    virtual void didTapToXiaoshikaMode() {}
    virtual void didTapToTuoguanMode() {}       // "分时共享": time sharing
    virtual void didTapToPlaneTradingMode() {}  // "飞机托管": aircraft management
    virtual void didTaptoTimeShareMode() {}     // "可售飞机": aircraft for sale
    virtual void didTapToWanrentiyanMode() {}
    virtual void didTapToShenghuofangshiMode() {}
};

// The panel at the bottom of a new order's detail: the confirmation text with the service
// hotline (tap it to call or copy), and a horizontally scrolling strip of eight shortcuts.
// The host gives it its frame, calls initView() once, then sets the delegate.
class VQBuyOverBottomView final : public QWidget, public VQBuyOverBottomModeViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kStripHeight = 90;
    static constexpr int kShortcutCount = 8;

    explicit VQBuyOverBottomView(QWidget *parent = nullptr);

    QTextBrowser *indicateView = nullptr;
    QScrollArea *superScrollView = nullptr;
    QWidget *superContentView = nullptr;

    // Non-owning; the delegate must be a QObject and reads as nullptr once it is gone.
    void setDelegate(VQBuyOverBottomViewDelegate *delegate);
    VQBuyOverBottomViewDelegate *delegate() const;

    void initView();
    void didTapButtonWithIndex(int index) override;
    // A tap on a link of the text: the hotline opens the call-or-copy sheet.
    void textViewDidInteractWithURL(const QUrl &url) { offerHotline(url); }
    // The same for any screen that shows the hotline text: the hotline link opens the sheet
    // (the link itself is never followed); any other link does nothing.
    static void offerHotline(const QUrl &url);
    // The sheet's answer; it needs nothing of the panel, which may be gone by then.
    static void actionSheetClickedButtonAtIndex(int index);

    // The confirmation text, its layout and the panel height that fits it under the strip;
    // start-up stores the height in the session so every host agrees on it.
    static QString confirmationText(const QString &hotline);
    static void fillDocument(QTextDocument *document, const QString &hotline);
    // Fills document with text in font, the length characters from at made the hotline link.
    // Built from formats, not markup, so the configured number always stays plain text.
    static void writeWithHotline(QTextDocument *document, int margin, const QFont &font, const QString &text,
                                 qsizetype at, qsizetype length);
    static qreal heightForHotline(const QString &hotline, int width);
    // A read-only, frameless text view for a note with the hotline link; links are never followed.
    static QTextBrowser *makeHotlineView(QWidget *parent);

    static const QString kHotlineLink;

private:
    platform::WeakDelegate<VQBuyOverBottomViewDelegate> m_delegate;
};
