/*
 * Shows one mall product (pictures, name, price, usable points, variant rows and a rich
 * description) above a bar with add-to-cart and buy buttons, or a single book button when isTavon
 * is set. viewDidLoad builds every widget inside a hidden baseView, and only a successful
 * points-availability reply shows it. Choosing a variant row asks the server for that variant's
 * record, and only the reply to the newest request replaces mdic and redraws through initView.
 * Adding to the cart flies a red dot towards the cart button and raises carNum when it lands.
 * VQAttListView is the row widget that the variant table reuses.
 */
#include "VQProductDetailsController.h"

#include "Accessible.h"
#include "Clock.h"
#include "Images.h"
#include "JsonText.h"
#include "KeyboardFocus.h"
#include "LoginGate.h"
#include "MallProductRecord.h"
#include "NavigationController.h"
#include "Palette.h"
#include "ReplyCheck.h"
#include "TouchScrolling.h"
#include "VQDownloadManager.h"
#include "VQLoginKit.h"
#include "VQMallKit.h"
#include "VQMoney.h"
#include "VQPageTable.h"
#include "VQPictureCarousel.h"
#include "VQRichText.h"
#include "VQScreenRoutes.h"
#include "Window.h"
#include "zrAllTools.h"
#include "zrPersonalInfomation.h"

#include <QMouseEvent>

namespace {
constexpr int kW = platform::Window::kWidth;
// Height of the detail view with no variant rows and no description; initView adds those two
// heights to it.
constexpr int kUpperBlock = 480;
constexpr int kRowHeight = 30;
// Top of the variant rows; their caption sits 28 above it.
constexpr int kSpecTop = 390;
// The variant rows stay within what a widget can be high, whatever their count.
constexpr int kMaxVariantsHeight = 12'000'000;
constexpr int kBarHeight = 56;
const QString kPlaceholder = QStringLiteral("noImage.png");
const QColor kChosen(240, 230, 240);

// Turns a Latin-1 key into the QString that the QJsonObject lookups need.
QString key(const char *k)
{
    return QString::fromLatin1(k);
}

// A missing or non-array imgList converts to an empty array, so it counts as having no pictures.
bool hasPictures(const QJsonObject &record)
{
    return !record.value(QStringLiteral("imgList")).toArray().isEmpty();
}

// filled gives a purple button with white text; otherwise the button is white with purple text and
// a purple border.
QString buttonStyle(bool filled)
{
    return filled ? QStringLiteral("QPushButton{background:rgb(120,47,151);color:white;border:0.5px solid rgb(120,47,151);"
                                   "border-radius:5px;font-size:15px;}")
                  : QStringLiteral("QPushButton{background:white;color:rgb(120,47,151);border:0.5px solid rgb(120,47,151);"
                                   "border-radius:5px;font-size:15px;}");
}
} // namespace

VQAttListView::VQAttListView(int t, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, true);
    // A variant is tapped to choose it: a button, checked while it is the one chosen.
    platform::setAccessibleRole(this, QAccessible::Button);
    lab = new QLabel(this);
    lab->setObjectName(QStringLiteral("lab"));
    // Plain text, so server-supplied attribute text is never read as markup.
    lab->setTextFormat(Qt::PlainText);
    lab->setGeometry(10, 0, kW - 20, kRowHeight);
    setRow(t, text);
    setChosen(false);
}

// Reused rows are retagged here, and the object name follows the tag: tag 3 gives attListView3.
void VQAttListView::setRow(int t, const QString &text)
{
    tag = t;
    setObjectName(QStringLiteral("attListView%1").arg(t));
    lab->setText(text);
    setAccessibleName(text.trimmed());
}

void VQAttListView::setChosen(bool chosen)
{
    // A chosen row gets the kChosen background and bold purple text; an unchosen one is
    // transparent with grey text.
    m_chosen = chosen;
    platform::setAccessibleChecked(this, chosen);
    setStyleSheet(QStringLiteral("VQAttListView{border:0.5px solid rgb(170,170,170);border-radius:0px;background:%1;}")
                      .arg(chosen ? kChosen.name() : QStringLiteral("transparent")));
    lab->setStyleSheet(QStringLiteral("color:%1;font-size:14px;background:transparent;border:none;%2")
                           .arg(chosen ? QStringLiteral("rgb(120,47,151)") : QStringLiteral("rgb(51,51,51)"),
                                chosen ? QStringLiteral("font-weight:bold;") : QString()));
}

void VQAttListView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    // The press is accepted so that the matching release is delivered to this row.
    event->accept();
}

void VQAttListView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs both the press and the release on this row; a finger dragged off before lifting
    // emits nothing.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap)
        Q_EMIT tapped(tag);
}

VQProductDetailsController::VQProductDetailsController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQProductDetailsController"));
    // On login the flag is set, a tip is shown and the points check runs; its reply is what
    // reveals the page.
    m_gate = new LoginGate(this);
    connect(m_gate, &LoginGate::loggedIn, this, [this] {
        isLogin = true;
        zrAllTools::showTipTextOnWindow(QStringLiteral("登录成功"));
        checkIntegral();
    });
}

VQProductDetailsController::~VQProductDetailsController()
{
    // Lets go of the client that VQLoginKit::client handed out for this controller.
    VQLoginKit::releaseClient(this);
}

void VQProductDetailsController::checkIntegral()
{
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The reply arrives in selectedIntegralIsAvailableDelegate, which is the only place that shows
    // baseView.
    VQLoginKit::client(this)->selectedIntegralIsAvailableWithProductType(MallProductRecord::kIntegralProductType);
}

void VQProductDetailsController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    const int h = height();
    platform::fillBackground(this, backgroundColor());
    isLogin = zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn();
    m_gate->setIsLogin(isLogin);
    // When logged out no check is sent here, so the page stays hidden until the gate reports a
    // login.
    if (isLogin)
        checkIntegral();

    baseView = new QWidget(this);
    baseView->setObjectName(QStringLiteral("baseView"));
    baseView->setGeometry(0, 0, kW, h);
    detailsScrollView = new QScrollArea(baseView);
    detailsScrollView->setObjectName(QStringLiteral("detailsScrollView"));
    detailsScrollView->setFrameShape(QFrame::NoFrame);
    // Not resizable, so the scroll area keeps detailsView at the size initView sets from the
    // content heights.
    detailsScrollView->setWidgetResizable(false);
    detailsScrollView->setGeometry(0, 0, kW, h - kBarHeight);
    platform::applyTouchScrolling(detailsScrollView);
    detailsView = new QWidget;
    detailsView->setObjectName(QStringLiteral("detailsView"));
    platform::fillBackground(detailsView, Qt::white);
    detailsView->resize(kW, kUpperBlock);
    detailsScrollView->setWidget(detailsView);

    commodityImageView = new QLabel(detailsView);
    commodityImageView->setObjectName(QStringLiteral("commodityImageView"));
    commodityImageView->setGeometry(0, 0, kW, 250);
    commodityImageView->setAlignment(Qt::AlignCenter);
    commodityImageView->setPixmap(platform::imageNamed(kPlaceholder, commodityImageView->size())
                                      .scaled(commodityImageView->size(), Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation));
    nameLabel = new QLabel(QStringLiteral("商品名称"), detailsView);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setWordWrap(true);
    nameLabel->setGeometry(10, 258, kW - 20, 44);
    nameLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:16px;font-weight:bold;"));
    basicPriceLabel = new QLabel(detailsView);
    basicPriceLabel->setObjectName(QStringLiteral("basicPriceLabel"));
    basicPriceLabel->setGeometry(10, 304, kW - 20, 28);
    basicPriceLabel->setStyleSheet(QStringLiteral("color:rgb(120,47,151);font-size:18px;font-weight:bold;"));
    integralLabel = new QLabel(QStringLiteral("可使用0积分"), detailsView);
    integralLabel->setObjectName(QStringLiteral("integralLabel"));
    integralLabel->setGeometry(10, 334, kW - 20, 22);
    integralLabel->setStyleSheet(QStringLiteral("color:rgb(102,102,102);font-size:13px;"));
    m_specCaption = new QLabel(QStringLiteral("选择规格"), detailsView);
    m_specCaption->setObjectName(QStringLiteral("variantCaption"));
    m_specCaption->setGeometry(10, kSpecTop - 28, kW - 20, 24);
    m_specCaption->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:14px;font-weight:bold;"));
    specificationClassificationView = new QWidget(detailsView);
    specificationClassificationView->setObjectName(QStringLiteral("specificationClassificationView"));
    specificationClassificationView->setGeometry(0, kSpecTop, kW, 0);
    m_variants = new VQPageTable(detailsScrollView, specificationClassificationView, this);
    // The variants are one Tab stop; the arrows move through them, Return or Space asks for one.
    platform::setChoiceGroup(m_variants->table());
    m_descCaption = new QLabel(QStringLiteral("商品介绍"), detailsView);
    m_descCaption->setObjectName(QStringLiteral("descriptionCaption"));
    m_descCaption->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font-size:14px;font-weight:bold;"));
    longDescLabel = new VQRichTextView(detailsView);
    longDescLabel->setObjectName(QStringLiteral("longDescLabel"));
    QFont f = longDescLabel->font();
    f.setPixelSize(14);
    longDescLabel->setFont(f);
    longDescLabel->hide();

    auto *bar = new QWidget(baseView);
    bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setGeometry(0, h - kBarHeight, kW, kBarHeight);
    platform::fillBackground(bar, Qt::white);
    // Two buttons with 10 on each outer side and 10 between them: with kW 375, half is 172 and the
    // second button starts at x 192.
    const int half = (kW - 30) / 2;
    addToCartButton = new QPushButton(QStringLiteral("加入购物车"), bar);
    addToCartButton->setObjectName(QStringLiteral("addToCartButton"));
    addToCartButton->setGeometry(10, 8, half, 40);
    addToCartButton->setStyleSheet(buttonStyle(false));
    buyImmediatelyButton = new QPushButton(QStringLiteral("立即购买"), bar);
    buyImmediatelyButton->setObjectName(QStringLiteral("buyImmediatelyButton"));
    buyImmediatelyButton->setGeometry(20 + half, 8, half, 40);
    buyImmediatelyButton->setStyleSheet(buttonStyle(true));
    // Takes the whole bar width at the same place as the other two buttons; initView shows either
    // this one or those two.
    submitButton = new QPushButton(QStringLiteral("立即预订"), bar);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setGeometry(10, 8, kW - 20, 40);
    submitButton->setStyleSheet(buttonStyle(true));
    connect(addToCartButton, &QPushButton::clicked, this, [this] { tapAddToCartButton(); });
    connect(buyImmediatelyButton, &QPushButton::clicked, this, [this] { tapBuyImmediatelyButton(); });
    connect(submitButton, &QPushButton::clicked, this, [this] { tapSubmitButton(); });

    // Hidden until checkIntegral's reply succeeds.
    baseView->hide();
    VQMallKit::dressCartButton(this);
    if (isTavon) {
        rightButton->hide();
        rightRedFlagButton->hide();
    }
    initView();
}

void VQProductDetailsController::initView()
{
    // Tavon products show only the book button; other products show the cart pair and the cart
    // count.
    addToCartButton->setVisible(!isTavon);
    buyImmediatelyButton->setVisible(!isTavon);
    submitButton->setVisible(isTavon);
    if (!isTavon)
        VQMallKit::showCartCount(this, carNum);

    // priceText wins when it gives text. The label is cleared only when basicPrice is present but
    // sends as empty. In any other case the previous text stays.
    if (const std::optional<QString> price = MallProductRecord::priceText(mdic))
        basicPriceLabel->setText(*price);
    else if (MallProductRecord::isPresent(mdic, "basicPrice") && VQMoney::asSent(mdic.value(key("basicPrice"))).isEmpty())
        basicPriceLabel->clear(); // no amount at all (true, a list): nothing, not the last price
    integralLabel->setText(MallProductRecord::isPresent(mdic, "maxUseIntegral")
                               ? QStringLiteral("可使用%1积分").arg(labelText(mdic.value(key("maxUseIntegral"))))
                               : QStringLiteral("可使用0积分"));
    nameLabel->setText(MallProductRecord::isPresent(mdic, "name")
                           ? QStringLiteral("商品名称 %1").arg(labelText(mdic.value(key("name"))))
                           : QStringLiteral("商品名称"));

    if (MallProductRecord::isPresent(mdic, "productGroupRelList")) {
        detailsArray = MallProductRecord::variantsOf(mdic);
        // 30 per variant, worked out in qint64 so a huge count cannot overflow int before the cap:
        // 4 variants give 120.
        const qint64 rows = qint64(kRowHeight) * detailsArray.size();
        specificationClassificationView->setGeometry(0, kSpecTop, kW, int(std::min<qint64>(rows, kMaxVariantsHeight)));
        // The matching row is 1-based and is stored as the order's type; 0 or less leaves no row
        // highlighted, because every tag is at least 1.
        m_chosenRow = MallProductRecord::matchingVariant(mdic);
        if (m_chosenRow > 0)
            mdic.insert(key("type"), m_chosenRow);
        m_variants->reloadData();
    }
    const int specHeight = specificationClassificationView->height();
    m_specCaption->setVisible(specHeight > 0);

    int descHeight = 0;
    // Leaves 44 below the rows for the caption, placed 34 above the text: with no rows the text
    // starts at 434 and the caption at 400.
    const int descTop = kSpecTop + specHeight + 44;
    const QJsonValue desc = mdic.value(key("longDesc"));
    // When longDesc is not a string, descHeight stays 0, so the caption hides and the detail
    // view's height leaves the description out.
    if (desc.isString()) {
        longDescLabel->setServerHtml(desc.toString());
        descHeight = longDescLabel->heightForWidth(kW - 20);
        longDescLabel->setGeometry(10, descTop, kW - 20, descHeight);
        longDescLabel->show();
    }
    m_descCaption->setGeometry(10, descTop - 34, kW - 20, 24);
    m_descCaption->setVisible(descHeight > 0);
    // The scrollable height is the sum: 480 + 120 of rows + 300 of description gives 900.
    detailsView->setGeometry(0, 0, kW, kUpperBlock + specHeight + descHeight);
    detailsView->resize(kW, kUpperBlock + specHeight + descHeight);

    const QJsonValue pictures = mdic.value(key("imgList"));
    // The same pictures again (another variant of the product) keep their carousel and its page.
    if (pictures.isArray() && (!m_pictures || pictures.toArray() != m_shownPictures)) {
        // The old label is deleted before a new one takes its place. A non-array imgList keeps
        // whatever pictures are already shown.
        m_shownPictures = pictures.toArray();
        delete m_pictures;
        m_pictures = new QLabel(commodityImageView);
        m_pictures->setObjectName(QStringLiteral("pictures"));
        m_pictures->setGeometry(0, 0, commodityImageView->width(), commodityImageView->height());
        m_pictures->show();
        m_carousel = new VQPictureCarousel(m_pictures, pictures.toArray(), kPlaceholder, &MallProductRecord::pictureUrl);
    }
}

void VQProductDetailsController::viewWillAppear(bool animated)
{
    VQBaseViewController::viewWillAppear(animated);
    // The login flag is refreshed on every appearance; the cart count is fetched only when the
    // gate's appearance check passes and the product is not Tavon.
    isLogin = zrPersonalInfomation::sharedPersonalInfomation()->isLoggedIn();
    if (!m_gate->checkLoginOnAppear() || isTavon)
        return;
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    VQLoginKit::client(this)->selectedShoppingCartListWithPageNo(1, 20);
}

void VQProductDetailsController::tapRightButton()
{
    VQMallKit::pushShoppingCart(this);
}

// The chosen row and the price change only once the server has given that variant: a
// failed or empty reload leaves the page as it was.
// Quick taps: only the reply to the last tap is shown, whatever order the replies come in.
void VQProductDetailsController::xuanZeLabel(int tag)
{
    // tag is the 1-based row; a row without a publish id sends nothing.
    const std::optional<qint64> publishId = MallProductRecord::variantPublishId(mdic, tag);
    if (!publishId)
        return;
    VQDownloadManager *client = VQLoginKit::client(this);
    const quint64 before = client->lastRequestId();
    client->selectedShenghuofangshiWithPage(1, kReloadPageSize, *publishId, 0, 0);
    // Only an id that this call actually issued is kept; if no request went out, m_reload is 0 and
    // every later reply is ignored. With two quick taps issuing 7 and then 8, m_reload ends at 8
    // and the reply to 7 is dropped.
    m_reload = client->lastRequestId() != before ? client->lastRequestId() : 0;
}

void VQProductDetailsController::selectedLifeStyleListDelegate(const QJsonObject &reply)
{
    // A reply belonging to any other request than the newest one is dropped here.
    if (m_reload == 0 || VQDownloadManager::sharedDownloadManager()->currentRequestId() != m_reload)
        return;
    // Cleared before the reply is checked, so a failed reply also ends the wait.
    m_reload = 0;
    if (!VQMallKit::checkReply(reply, this))
        return;
    // The variant is taken as the first record of the page.
    const QJsonArray list = pageRecords(reply, kReloadPageSize);
    if (list.isEmpty())
        return;
    QJsonObject variant = list.first().toObject();
    // The server may give a variant without pictures of its own: it keeps the product's.
    if (!hasPictures(variant) && hasPictures(mdic))
        variant.insert(key("imgList"), mdic.value(key("imgList")));
    dataArray = list;
    mdic = variant;
    initView();
    // The variant chosen, then its price: the same after Return, Space, a tap or a reader's press.
    const QString chosen = m_chosenRow > 0 && m_chosenRow <= detailsArray.size()
                               ? MallProductRecord::attributeLine(detailsArray.at(m_chosenRow - 1).toObject()).trimmed()
                               : QString();
    platform::tellChange(chosen.isEmpty() ? basicPriceLabel->text()
                                          : QStringLiteral("已选 %1，%2").arg(chosen, basicPriceLabel->text()));
}

void VQProductDetailsController::tapAddToCartButton()
{
    // Nothing is sent unless the gate reports a login.
    if (!m_gate->checkLogin())
        return;
    // One unit of the current record; a record that cannot make an order line gets the no-product
    // tip instead.
    const std::optional<QJsonObject> line = MallProductRecord::orderLine(mdic, 1);
    if (!line) {
        zrAllTools::showTipTextOnWindow(MallProductRecord::noProductTip());
        return;
    }
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The reply comes back in addShenghuofangshiOrderDelegate, which starts the dot's flight.
    VQLoginKit::client(this)->addShenghuofangshiWithContactName(QString(), QString(), QJsonArray{*line}, 2, 0);
}

void VQProductDetailsController::addShenghuofangshiOrderDelegate(const QJsonObject &reply)
{
    if (!VQMallKit::checkReply(reply, this))
        return;
    // The flight starts at the centre of the add-to-cart button, in this controller's coordinates,
    // and ends near the cart button at the top right.
    const QPointF start = addToCartButton->mapTo(this, QPointF(addToCartButton->rect().center()));
    initCHLayerFromPoint(start, QPointF(kW - 64, 20));
}

// The dot moves along a quadratic curve whose control point is (start.x, end.y), so it rises first
// and then swings across. For a start of (100,600) and an end of (311,20), t 0.5 gives 0.25·start
// + 0.5·control + 0.25·end = (152.75,165).
void VQProductDetailsController::initCHLayerFromPoint(const QPointF &start, const QPointF &end)
{
    auto *dot = new QWidget(this);
    dot->setObjectName(QStringLiteral("redLayer"));
    dot->setAttribute(Qt::WA_StyledBackground, true);
    dot->setStyleSheet(QStringLiteral("background:red;border-radius:7px;"));
    dot->setGeometry(QRect(start.toPoint(), QSize(15, 15)));
    dot->show();
    dot->raise();
    redLayers.append(dot);
    // The QPointer turns each animation step into a no-op once the dot has been destroyed.
    QPointer<QWidget> moving(dot);
    const QPointF control(start.x(), end.y());
    platform::animate(
        this, 500,
        [moving, start, control, end](qreal t) {
            if (!moving)
                return;
            const qreal u = 1 - t;
            const QPointF p = u * u * start + 2 * u * t * control + t * t * end;
            moving->move(p.toPoint());
        },
        [this] { animationDidStop(); });
}

// Each landing removes the oldest dot in flight and counts one more row in the cart.
void VQProductDetailsController::animationDidStop()
{
    if (!redLayers.isEmpty()) {
        QPointer<QWidget> oldest = redLayers.takeFirst();
        // A QPointer to a dot that is already gone yields null, and deleting null does nothing.
        delete oldest.data();
    }
    // The count is raised locally on each landing; the next cart-list reply in viewWillAppear
    // replaces it.
    ++carNum;
    VQMallKit::showCartCount(this, carNum);
    platform::tellChange(VQMallKit::cartButtonName(carNum));
}

void VQProductDetailsController::selectedShoppingCartListDelegate(const QJsonObject &reply)
{
    VQMallKit::takeCartCount(this, reply, carNum);
}

void VQProductDetailsController::selectedIntegralIsAvailableDelegate(const QJsonObject &reply)
{
    if (!VQMallKit::checkReply(reply, this))
        return;
    // Success here is what reveals the page built in viewDidLoad.
    baseView->show();
}

void VQProductDetailsController::openRecordScreen(const QString &className)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The next screen gets the current mdic, which after a variant reload is that variant's
    // record; a null screen pushes nothing.
    if (platform::ViewController *next = VQScreenRoutes::create(className, mdic))
        nav->pushViewController(next, true);
}

void VQProductDetailsController::tapBuyImmediatelyButton()
{
    openRecordScreen(QStringLiteral("VQMallConfirmDistributionController"));
}

void VQProductDetailsController::tapSubmitButton()
{
    openRecordScreen(QStringLiteral("VQTavonConfirmControlle"));
}

platform::TableView *VQProductDetailsController::variantsTable() const
{
    // Null until viewDidLoad has created the page table.
    return m_variants ? m_variants->table() : nullptr;
}

int VQProductDetailsController::heightForRow(platform::TableView *, const platform::IndexPath &)
{
    // Fixed at kRowHeight, the same height initView used to size the rows' container.
    return kRowHeight;
}

QWidget *VQProductDetailsController::cellForRow(platform::TableView *table, const platform::IndexPath &ip)
{
    // Tags are 1-based, so 0 is free to mean that no row is chosen.
    const int tag = ip.row + 1;
    const QString text = MallProductRecord::attributeLine(detailsArray.at(ip.row).toObject());
    // A reused row is only retagged; the tapped connection is made once, when a row is created, so
    // reuse never doubles it.
    auto *row = qobject_cast<VQAttListView *>(table->dequeueReusableCell(QStringLiteral("variant")));
    if (row) {
        row->setRow(tag, text);
    } else {
        row = new VQAttListView(tag, text, nullptr);
        platform::TableView::setReuseIdentifier(row, QStringLiteral("variant"));
        connect(row, &VQAttListView::tapped, this, [this](int tapped) { xuanZeLabel(tapped); });
    }
    // Highlights only the row whose tag matches the chosen variant.
    row->setChosen(tag == m_chosenRow);
    return row;
}

// The variant fills its row, so a finger on the row taps the variant; the row's own press (a
// reader's action on the list's row) chooses it the same way.
void VQProductDetailsController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    xuanZeLabel(ip.row + 1);
}
