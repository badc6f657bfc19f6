/*
 * Lets the member draw over a screenshot, place stickers and share the result. viewDidLoad fits
 * the surface to the picture and builds the hidden sticker chooser and the toolbar: ppButton turns
 * on drawing, earseButton toggles the chooser, pencelButton undoes, and the slider sets the width
 * of later lines. Each finished line and each placed sticker appends to operationHistoryArray
 * (type 1 for a line, type 2 with the sticker's tag), and undo pops from its end. The right button
 * sends the surface's rendered picture with shareType.
 */
#include "VQShareDoodleImageViewController.h"

#include "Accessible.h"
#include "Images.h"
#include "VQShareSending.h"
#include "Window.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kW = platform::Window::kWidth;
constexpr int kToolbarHeight = 56;
constexpr int kChooserHeight = 84;

QString typeKey() { return QStringLiteral("type"); }
QString tagKey() { return QStringLiteral("viewTag"); }

// What each sticker shows, for assistive technology.
QString stickerTitle(int tag)
{
    // Titles are indexed from kFirstIconTag; a tag outside the four gets the empty title.
    switch (tag - VQShareDoodleImageViewController::kFirstIconTag) {
    case 0: return QStringLiteral("贴图：好棒！");
    case 1: return QStringLiteral("贴图：圆框");
    case 2: return QStringLiteral("贴图：特价，说走就走");
    case 3: return QStringLiteral("贴图：公务机");
    default: break;
    }
    return {};
}

// A sticker icon of the chooser; a tap on it reports its tag.
class StickerIcon final : public QLabel
{
public:
    StickerIcon(int tag, VQShareDoodleImageViewController *screen, QWidget *parent)
        : QLabel(parent)
        , m_screen(screen)
        , m_tag(tag)
    {
        platform::setTag(this, tag);
        setObjectName(QStringLiteral("stickerIcon%1").arg(tag));
        platform::setAccessibleRole(this, QAccessible::Button);
        setAccessibleName(stickerTitle(tag));
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        // The image is asked for at 60 and scaled again to fit 60 by 60, keeping its proportions.
        setPixmap(platform::imageNamed(VQShareDoodleImageViewController::stickerImageName(tag), QSize(60, 60))
                      .scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

protected:
    // The tap acts on release and passes the icon's tag to the screen, which places the sticker.
    void mouseReleaseEvent(QMouseEvent *) override { m_screen->tapSelectIcon(m_tag); }

private:
    VQShareDoodleImageViewController *m_screen;
    int m_tag;
};

QPushButton *toolButton(QWidget *parent, const char *name, int x)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // The 40 high button is centred in the 56 high toolbar, at y = 8.
    b->setGeometry(x, (kToolbarHeight - 40) / 2, 40, 40);
    b->setFlat(true);
    b->setIconSize(QSize(32, 32));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}
} // namespace

VQShareDoodleImageViewController::VQShareDoodleImageViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQShareDoodleImageViewController"));
}

QString VQShareDoodleImageViewController::stickerImageName(int iconTag)
{
    // An unknown tag gives the empty name, which tapSelectIcon takes as nothing to place.
    switch (iconTag) {
    case 20086: return QStringLiteral("shareOverlayQuillo");
    case 20087: return QStringLiteral("shareOverlayWaku");
    case 20088: return QStringLiteral("shareOverlayYouq");
    case 20089: return QStringLiteral("shareOverlayLogo");
    default: break;
    }
    return {};
}

void VQShareDoodleImageViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();

    // The surface keeps the screenshot's proportions inside the area above the toolbar.
    const int areaHeight = height() - kToolbarHeight;
    // The box is inset by 10 on each side, and the screenshot is fitted into it keeping its ratio:
    // a 750 by 1334 picture in a 355 by 600 box becomes 337 by 600, centred both ways. A null
    // picture fills the whole box.
    QSize surface(kW - 20, areaHeight - 20);
    if (!doodleImage.isNull())
        surface = doodleImage.size().scaled(surface, Qt::KeepAspectRatio);
    superDoodleImageView = new VQShareDoodleImageView(this);
    superDoodleImageView->setGeometry((kW - surface.width()) / 2, (areaHeight - surface.height()) / 2, surface.width(),
                                      surface.height());
    // Pinches are forwarded only while m_pinchAttached is set, from placing a sticker until the
    // pencil is chosen.
    connect(superDoodleImageView, &VQShareDoodleImageView::pinched, this, [this](qreal s) {
        if (m_pinchAttached)
            handlePinch(s);
    });

    // The sticker chooser above the toolbar, hidden at first.
    selectIconView = new QWidget(this);
    selectIconView->setObjectName(QStringLiteral("selectIconView"));
    // The chooser sits right above the toolbar, so it covers the bottom of the drawing area but
    // not the buttons.
    selectIconView->setGeometry(0, height() - kToolbarHeight - kChooserHeight, kW, kChooserHeight);
    selectIconView->setAttribute(Qt::WA_StyledBackground, true);
    selectIconView->setStyleSheet(QStringLiteral("#selectIconView{background:rgba(255,255,255,235);"
                                                 "border-top:1px solid rgb(201,202,203);}"));
    // Four equal slots, each 70 wide icon centred in its slot and 7 from the top of the 84 high
    // chooser.
    const int slot = kW / 4;
    for (int i = 0; i < 4; ++i) {
        auto *icon = new StickerIcon(kFirstIconTag + i, this, selectIconView);
        icon->setGeometry(i * slot + (slot - 70) / 2, 7, 70, 70);
    }
    selectIconView->hide();

    // The toolbar: pencil, stickers, undo and the line width.
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("doodleToolbar"));
    toolbar->setGeometry(0, height() - kToolbarHeight, kW, kToolbarHeight);
    toolbar->setAttribute(Qt::WA_StyledBackground, true);
    toolbar->setStyleSheet(QStringLiteral("#doodleToolbar{background:white;border-top:1px solid rgb(201,202,203);}"));
    ppButton = toolButton(toolbar, "ppButton", 12);
    earseButton = toolButton(toolbar, "earseButton", 60);
    pencelButton = toolButton(toolbar, "pencelButton", 108);
    // Pictures only: the names say what each does; the pencil and the stickers are checked
    // while their picture shows them on.
    ppButton->setAccessibleName(QStringLiteral("画笔"));
    earseButton->setAccessibleName(QStringLiteral("贴图"));
    pencelButton->setAccessibleName(QStringLiteral("撤销"));
    ppButton->setCheckable(true);
    earseButton->setCheckable(true);
    pencelButton->setIcon(platform::imageNamed(QStringLiteral("doodleUndo"), QSize(32, 32)));
    rounderSlider = new QSlider(Qt::Horizontal, toolbar);
    rounderSlider->setObjectName(QStringLiteral("rounderSlider"));
    // The slider runs from 168, right of the three buttons, to 16 short of the edge.
    rounderSlider->setGeometry(168, (kToolbarHeight - 24) / 2, kW - 168 - 16, 24);
    // Widths go from 1 to 12, starting at 3, which the surface takes as its line width below.
    rounderSlider->setRange(1, 12);
    rounderSlider->setValue(3);
    rounderSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:4px;background:rgb(201,202,203);border-radius:2px;}"
        "QSlider::sub-page:horizontal{background:rgb(120,47,151);border-radius:2px;}"
        "QSlider::handle:horizontal{background:white;border:1px solid rgb(120,47,151);width:18px;margin:-8px 0;"
        "border-radius:9px;}"));
    connect(ppButton, &QPushButton::clicked, this, [this] { tapPPButton(); });
    connect(earseButton, &QPushButton::clicked, this, [this] { tapEarseButton(); });
    connect(pencelButton, &QPushButton::clicked, this, [this] { tapPencelButton(); });
    connect(rounderSlider, &QSlider::valueChanged, this, [this](int v) { sliderValueChanged(v); });

    // Loading.
    pencelButton->setDown(false);
    earseButton->setDown(false);
    superDoodleImageView->pathColor = QColor(170, 170, 170); // the platform's light grey
    superDoodleImageView->lineWidth = rounderSlider->value();
    superDoodleImageView->isPencel = false;
    rightButton->setEnabled(true);
    rightButton->show();
    rightButton->setIcon(platform::imageNamed(QStringLiteral("shareEnter.png")));
    rightButton->setIconSize(QSize(44, 44));
    rightButton->setAccessibleName(QStringLiteral("分享"));
    superDoodleImageView->image = doodleImage;
    superDoodleImageView->setDelegate(this);
    superDoodleImageView->update();
    // The history and the sticker count start empty, so undo and sticker tags begin afresh each
    // time the view loads.
    operationHistoryArray = QJsonArray();
    tagIndex = 0;
    setModeImages(QStringLiteral("pencel_p"), QStringLiteral("tietu_n"));
}

void VQShareDoodleImageViewController::setModeImages(const QString &pp, const QString &earse)
{
    m_ppImage = pp;
    m_earseImage = earse;
    ppButton->setIcon(platform::imageNamed(pp, QSize(32, 32)));
    earseButton->setIcon(platform::imageNamed(earse, QSize(32, 32)));
    // The checked states follow the picture names: only "pencel_p" checks the pencil button and
    // only "tietu_p" the sticker button.
    ppButton->setChecked(pp == QStringLiteral("pencel_p"));
    earseButton->setChecked(earse == QStringLiteral("tietu_p"));
}

QWidget *VQShareDoodleImageViewController::newestSticker() const
{
    // tagIndex counts the stickers placed, so the newest has tag kFirstStickerTag + tagIndex - 1;
    // before any sticker is placed the lookup has nothing to find.
    return platform::viewWithTag(superDoodleImageView, kFirstStickerTag - 1 + tagIndex);
}

void VQShareDoodleImageViewController::tapPPButton()
{
    m_pinchAttached = false;
    // Freezing the newest sticker lets presses on it reach the surface, so lines can be drawn over
    // it.
    if (auto *sticker = qobject_cast<VQDoodleSticker *>(newestSticker()))
        sticker->setUserInteractionEnabled(false);
    selectIconView->hide();
    superDoodleImageView->isPencel = true;
    setModeImages(QStringLiteral("pencel_p"), QStringLiteral("tietu_n"));
}

void VQShareDoodleImageViewController::tapEarseButton()
{
    // A hidden chooser opens and stops drawing; an open one closes and the pencil picture shows
    // again.
    if (selectIconView->isHidden()) {
        selectIconView->show();
        selectIconView->raise();
        superDoodleImageView->isPencel = false;
        setModeImages(QStringLiteral("pencel_n"), QStringLiteral("tietu_p"));
    } else {
        selectIconView->hide();
        setModeImages(QStringLiteral("pencel_p"), QStringLiteral("tietu_n"));
    }
}

void VQShareDoodleImageViewController::tapSelectIcon(int iconTag)
{
    const QString name = stickerImageName(iconTag);
    if (name.isEmpty())
        return;
    // The sticker is made from a 256 image and placed at 128 by 128 on the surface's centre.
    auto *sticker = new VQDoodleSticker(platform::imageNamed(name, QSize(256, 256)), superDoodleImageView);
    sticker->setGeometry(superDoodleImageView->width() / 2 - 64, superDoodleImageView->height() / 2 - 64, 128, 128);
    selectIconView->hide();
    // Tags count up from kFirstStickerTag and are never reused, because tagIndex only grows; undo
    // removes a sticker but not its number.
    const int tag = kFirstStickerTag + tagIndex;
    platform::setTag(sticker, tag);
    sticker->setObjectName(QStringLiteral("sticker%1").arg(tag));
    sticker->setUserInteractionEnabled(true);
    // The QPointer makes the pan handler do nothing once the sticker has been deleted.
    QPointer<VQDoodleSticker> guard(sticker);
    connect(sticker, &VQDoodleSticker::panned, this, [this, guard](const QPoint &step) {
        if (guard)
            handlePan(guard, step);
    });
    sticker->show();
    // The entry keeps the tag so that undo can find this sticker later.
    operationHistoryArray.append(QJsonObject{{typeKey(), 2}, {tagKey(), tag}});
    ++tagIndex;
    m_pinchAttached = true;
}

void VQShareDoodleImageViewController::handlePan(QWidget *sticker, const QPoint &translation)
{
    sticker->raise();
    // Raising the sticker first keeps the one being dragged above the other stickers.
    sticker->move(sticker->pos() + translation);
}

void VQShareDoodleImageViewController::handlePinch(qreal scale)
{
    auto *sticker = qobject_cast<VQDoodleSticker *>(newestSticker());
    if (!sticker)
        return;
    // A step that would leave 64..320 points is skipped; the next is measured from the same size.
    const qreal height = sticker->height() * scale;
    if (height >= 64 && height <= 320)
        sticker->scaleBy(scale);
}

void VQShareDoodleImageViewController::tapPencelButton()
{
    if (operationHistoryArray.isEmpty())
        return;
    const QJsonObject last = operationHistoryArray.last().toObject();
    // A type 1 entry removes the surface's last path; otherwise the entry's tag finds the sticker,
    // which is hidden, taken off the surface at once and deleted later. The entry is dropped even
    // when no sticker matches.
    if (last.value(typeKey()).toInt() == 1) {
        superDoodleImageView->backView();
    } else if (QWidget *sticker = platform::viewWithTag(superDoodleImageView, last.value(tagKey()).toInt())) {
        sticker->hide();
        sticker->setParent(nullptr);
        sticker->deleteLater();
    }
    operationHistoryArray.removeLast();
}

void VQShareDoodleImageViewController::sliderValueChanged(int value)
{
    // Only lines begun after this take the new width.
    superDoodleImageView->lineWidth = value;
}

void VQShareDoodleImageViewController::addLineToView()
{
    // Tag 0 keeps the entry in the same shape as a sticker's; undo reads only the type for lines.
    operationHistoryArray.append(QJsonObject{{typeKey(), 1}, {tagKey(), 0}});
}

QImage VQShareDoodleImageViewController::renderedPicture() const
{
    // grab paints the surface together with its visible children, so the picture, the lines and
    // the shown stickers all land in one image at the surface's size.
    return superDoodleImageView->grab().toImage();
}

void VQShareDoodleImageViewController::tapRightButton()
{
    VQShareSending::sendPicture(renderedPicture(), shareType);
}
