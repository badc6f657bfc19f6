#include "ProgressHUD.h"

#include "Clock.h"
#include "Palette.h"

#include <QLabel>
#include <QPainter>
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
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            p.setPen(QPen(QColor(255, 255, 255, 60 + i * 16), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(0, -10, 0, -16);
            p.rotate(30);
        }
    }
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
    m_box->setObjectName(QStringLiteral("hudBox"));
    m_spinner->setObjectName(QStringLiteral("hudSpinner"));
    m_label->setObjectName(QStringLiteral("hudLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    platform::setPaletteColor(m_label, QPalette::WindowText, Qt::white);
    QFont f = m_label->font();
    f.setPixelSize(15);
    f.setBold(true);
    m_label->setFont(f);
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_label);
    hide();
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    m_spinner->setVisible(mode == SpinnerAndLabel);
    relayout();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
    relayout();
}

QString ProgressHUD::labelText() const
{
    return m_label->text();
}

bool ProgressHUD::isSpinnerVisible() const
{
    return m_mode == SpinnerAndLabel;
}

void ProgressHUD::relayout()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    const int maxWidth = qMax(120, width() - 80);
    m_label->setMaximumWidth(maxWidth - 32);
    m_box->adjustSize();
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}

void ProgressHUD::showAnimated()
{
    relayout();
    show();
    raise();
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
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 204));
    p.drawRoundedRect(m_box->geometry(), 10, 10);
}

} // namespace platform
