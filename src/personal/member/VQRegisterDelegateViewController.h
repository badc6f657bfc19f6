#pragma once

#include "VQBaseViewController.h"
#include "VQShareSelectedView.h"

#include <QUrl>

class VQPageBrowser;

// Shows one of the application's own pages (agreements, help and rules) or a web page by
// address (activities, the operator information page). A web page can be shared to the
// messaging app as a card; the one external document address opens in the system browser.
class VQRegisterDelegateViewController final : public VQBaseViewController, public VQShareSelectedViewDelegate
{
    Q_OBJECT
public:
    // DocumentPageType: which page the viewer loads.
    enum DocumentPageType {
        FerryAgreement = 0,   // "Ferry.html"
        RegisterAgreement = 1, // "Register.html"
        PeaceOfMind = 2,      // "安心之选.html"
        HostingProcess = 3,   // "托管流程.html"
        InfoPage = 4,         // the infoPageURL setting
        TimeSharing = 5,      // "分时共享.html"
        PointsRules = 6,      // "积分规则.html"
        WebPage = 7,          // urlString
        ExperienceGuide = 8,  // "万人体验.html"
        UnpaidGuide = 9,      // "未支付.html"
        PaidGuide = 10,       // "已支付.html"
    };

    explicit VQRegisterDelegateViewController(QWidget *parent = nullptr);

    // Set by the opener before the push, with the title.
    int type = RegisterAgreement;
    QString urlString;    // the page of type 7 and the address of its shared card
    QString activityName; // the description of the shared card

    VQPageBrowser *webView = nullptr;

    // The application page a type shows, or the empty text for the web types and unknown ones.
    static QString pageNameForType(int type);

    void viewDidLoad() override;
    void tapRightButton() override;
    void didTapSeletectedShareType(int shareType) override;

    // Decides every load: the initial page and each tapped link. False when the viewer
    // does not load it (the external document, which the system browser opens instead).
    bool shouldStartLoadWithRequest(const QUrl &url);

    static const QString kRefusedText;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isOpenable(const QUrl &url, bool bundledAllowed);
    void load(const QUrl &url, bool bundledAllowed);
    void linkActivated(const QUrl &link);
    QUrl initialAddress() const;

    bool m_shareable = false;
};
