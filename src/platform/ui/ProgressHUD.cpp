#include "ProgressHUD.h"

#include "Accessible.h"
#include "Clock.h"
#include "Palette.h"

#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace platform {

namespace {
class Spinner final : public QWidget
{
public:
    explicit Spinner(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(37, 37);
    }

protected:
    // The spokes stand still and each shows the spinner again: stroked once into a picture of
    // them, which each paint lays over the box.
    void paintEvent(QPaintEvent *) override
    {
        paintFromCache(
            this, m_drawn,
            [this](QPainter &p) {
                p.setRenderHint(QPainter::Antialiasing);
                p.translate(width() / 2.0, height() / 2.0);
                for (int i = 0; i < 12; ++i) {
                    p.setPen(QPen(QColor(255, 255, 255, 60 + i * 16), 3, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(0, -10, 0, -16);
                    p.rotate(30);
                }
            },
            Qt::transparent);
    }

private:
    QPixmap m_drawn;
};
} // namespace

ProgressHUD::ProgressHUD(QWidget *parent)
    : QWidget(parent)
    , m_box(new QWidget(this))
    , m_spinner(new Spinner(m_box))
    , m_label(new QLabel(m_box))
{
    setObjectName(QStringLiteral("hud"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Read out with its whole text, not the lines it is broken into: a loading display as an
    // alert, a tip as a notification (setMode), which a screen reader speaks as it shows.
    setAccessibleRole(this, QAccessible::AlertMessage);
    m_box->setObjectName(QStringLiteral("hudBox"));
    m_spinner->setObjectName(QStringLiteral("hudSpinner"));
    m_label->setObjectName(QStringLiteral("hudLabel"));
    m_label->setTextFormat(Qt::PlainText);
    // Lines are broken here (toastLines), not by the label, so the box fits its text.
    m_label->setWordWrap(false);
    m_label->setAlignment(Qt::AlignCenter);
    platform::setPaletteColor(m_label, QPalette::WindowText, Qt::white);
    QFont f = m_label->font();
    f.setPixelSize(15);
    f.setBold(true);
    m_label->setFont(f);
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding);
    layout->setSpacing(8);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_label);
    hide();
}

void ProgressHUD::setMode(Mode mode)
{
    // A loading display shown again over itself changes nothing: no layout.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Only a tip is spoken as it shows: "加载中..." with every request would talk over the
    // screen a tap has just opened.
    setAccessibleRole(this, mode == LabelOnly ? QAccessible::Notification : QAccessible::AlertMessage);
    m_spinner->setVisible(mode == SpinnerAndLabel);
    relayout();
}

void ProgressHUD::setLabelText(const QString &text)
{
    if (text == m_text && m_label->isVisibleTo(m_box) == !text.isEmpty())
        return;
    m_text = text;
    m_label->setVisible(!text.isEmpty());
    relayout();
    setAccessibleName(text);
    if (isVisible())
        announce(this);
}

QString ProgressHUD::labelText() const
{
    return m_text;
}

QStringList ProgressHUD::toastLines(const QString &text, const QFont &font, int maxWidth)
{
    if (text.isEmpty())
        return {};
    // The same tips come again and again ("加载中..." with every request): the last lines are
    // kept, as laying out a text costs more than showing it.
    struct Last
    {
        QString text;
        QString fontKey;
        int maxWidth = -1;
        QStringList lines;
    };
    static Last last;
    const QString fontKey = font.key();
    if (last.maxWidth == maxWidth && last.text == text && last.fontKey == fontKey)
        return last.lines;
    last = {text, fontKey, maxWidth, breakToastLines(text, font, maxWidth)};
    return last.lines;
}

QStringList ProgressHUD::breakToastLines(const QString &text, const QFont &font, int maxWidth)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layOut = [&flat, &font](qreal width) {
        QTextLayout layout(flat, font);
        QTextOption option;
        // Between words, and between Chinese characters (which have no spaces to break at);
        // a word longer than the line breaks where it must.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return lines;
    };
    const QStringList widest = layOut(maxWidth);
    if (widest.size() <= 1)
        return widest;
    // The narrowest width that still needs no more lines: the lines come out as even as the
    // text allows, so none is left holding a single character.
    int lo = 1;
    int hi = maxWidth;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (layOut(mid).size() <= widest.size())
            hi = mid;
        else
            lo = mid + 1;
    }
    return layOut(hi);
}

int ProgressHUD::maximumLabelWidth() const
{
    return std::max(120, width() - 2 * kSideMargin) - 2 * kBoxPadding;
}

bool ProgressHUD::isSpinnerVisible() const
{
    return m_mode == SpinnerAndLabel;
}

void ProgressHUD::relayout()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    m_label->setText(toastLines(m_text, m_label->font(), maximumLabelWidth()).join(QLatin1Char('\n')));
    m_label->adjustSize();
    m_box->adjustSize();
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
    // The overlay spans the window but shows only its box: as it comes and goes, only what is
    // under the box is painted again, not the whole screen.
    setMask(QRegion(m_box->geometry()));
    m_laidOut = true;
}

void ProgressHUD::showAnimated()
{
    // A change of mode or text lays the box out at once; it is laid out again here only when
    // it never was or the window changed size since.
    if (!m_laidOut || !parentWidget() || geometry() != parentWidget()->rect())
        relayout();
    const bool appears = isHidden();
    show();
    raise();
    if (appears && !m_text.isEmpty())
        announce(this);
    // A tip given while one shows is spoken too, even the same again.
    if (!appears && m_mode == LabelOnly && !m_text.isEmpty())
        announceShownAgain(this);
}

void ProgressHUD::hideAnimated()
{
    cancelPendingHide();
    hide();
}

void ProgressHUD::hideAfter(int ms)
{
    cancelPendingHide();
    m_hideTimer = after(ms, this, [this] { hide(); });
}

void ProgressHUD::cancelPendingHide()
{
    if (m_hideTimer) {
        m_hideTimer->stop();
        m_hideTimer->deleteLater();
    }
    m_hideTimer = nullptr;
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    const QRect box = m_box->geometry();
    const auto drawBox = [](QPainter &p, const QRect &r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 204));
        p.drawRoundedRect(r, 10, 10);
    };
    QPainter p(this);
    // A target that is not a bitmap gets the shape itself.
    if (const QPaintEngine *engine = p.paintEngine();
        engine && engine->type() != QPaintEngine::Raster && engine->type() != QPaintEngine::OpenGL2) {
        drawBox(p, box);
        return;
    }
    // The box comes and goes with every request, at the same few sizes: its rounded shape is
    // filled once into a picture for its size, which each paint lays over the screen.
    const qreal dpr = devicePixelRatioF();
    if (m_boxDrawn.deviceIndependentSize() != QSizeF(box.size()) || m_boxDrawn.devicePixelRatio() != dpr) {
        m_boxDrawn = QPixmap((QSizeF(box.size()) * dpr).toSize());
        m_boxDrawn.setDevicePixelRatio(dpr);
        m_boxDrawn.fill(Qt::transparent);
        QPainter shape(&m_boxDrawn);
        drawBox(shape, QRect(QPoint(0, 0), box.size()));
    }
    p.drawPixmap(box.topLeft(), m_boxDrawn);
}

} // namespace platform
