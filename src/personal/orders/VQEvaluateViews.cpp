#include "VQEvaluateViews.h"

#include "Accessible.h"
#include "Images.h"
#include "KeyboardFocus.h"
#include "Palette.h"
#include "TableView.h"

#include <QMouseEvent>

VQEvaluateSelectView::VQEvaluateSelectView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQEvaluateSelectView"));
    // One of three choices: read as a radio button named by its text, checked while chosen.
    platform::setAccessibleRole(this, QAccessible::RadioButton);
    imageView = new QLabel(this);
    imageView->setObjectName(QStringLiteral("imageView"));
    imageView->setGeometry(4, 7, 16, 16);
    imageView->setScaledContents(true);
    tLabel = new QLabel(this);
    tLabel->setObjectName(QStringLiteral("tLabel"));
    tLabel->setTextFormat(Qt::PlainText);
    tLabel->setGeometry(24, 0, 46, 30);
    QFont f = tLabel->font();
    f.setPixelSize(14);
    tLabel->setFont(f);
    platform::setPaletteColor(tLabel, QPalette::WindowText, QColor(51, 51, 51));
    setHighlighted(false);
}

void VQEvaluateSelectView::setHighlighted(bool on)
{
    m_highlighted = on;
    platform::setAccessibleChecked(this, on);
    imageView->setPixmap(platform::imageNamed(on ? QStringLiteral("evaluateSelect_h") : QStringLiteral("evaluateSelect"),
                                              QSize(16, 16)));
}

QString VQEvaluateSelectView::accessibleText() const
{
    return tLabel->text();
}

void VQEvaluateSelectView::tap()
{
    setHighlighted(!m_highlighted);
    if (m_highlighted && m_delegate)
        m_delegate->didTapEvaluateSelectViewWithView(this);
}

void VQEvaluateSelectView::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

namespace {
// A star is checked while it lies within the score, which its view sets: a tap leaves the check
// to it, so a star tapped is not unchecked and checked again on the way (heard twice).
class StarButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void nextCheckState() override {}
};
} // namespace

VQEvaluateStarView::VQEvaluateStarView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQEvaluateStarView"));
    // The five stars read as one group named by the item and its score ("服务态度 3星").
    platform::setAccessibleRole(this, QAccessible::Grouping);
    const char *names[] = {"fSButton", "sSButton", "tSButton", "foSButton", "fiSButton"};
    QList<QPushButton *> made;
    for (int i = 0; i < 5; ++i) {
        auto *b = new StarButton(this);
        b->setObjectName(QLatin1String(names[i]));
        b->setGeometry(i * 39 + 7, 8, 24, 24);
        b->setFlat(true);
        // A star reads as its number, checked while lit: a reader hears the rating.
        b->setCheckable(true);
        b->setAccessibleName(QStringLiteral("%1星").arg(i + 1));
        b->setIconSize(QSize(22, 22));
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        connect(b, &QPushButton::clicked, this, [this, i] { tapStar(i + 1); });
        made.append(b);
    }
    fSButton = made[0];
    sSButton = made[1];
    tSButton = made[2];
    foSButton = made[3];
    fiSButton = made[4];
    // One Tab stop, on the score's star; an arrow gives the score of the star it moves to, as a
    // radio button is chosen by the arrow that reaches it.
    platform::setChoiceGroup(this, [this](QWidget *star) {
        const int n = int(stars().indexOf(qobject_cast<QPushButton *>(star))) + 1;
        if (n > 0 && n != starNum)
            setScore(n);
    });
    initStar();
}

void VQEvaluateStarView::setItemName(const QString &name)
{
    m_itemName = name;
    showScore();
}

QString VQEvaluateStarView::scoreText() const
{
    const QString score = QStringLiteral("%1星").arg(litCount());
    return m_itemName.isEmpty() ? score : m_itemName + QLatin1Char(' ') + score;
}

void VQEvaluateStarView::initStar()
{
    if (starNum < 0 || starNum > 5)
        return;
    const QList<QPushButton *> all = stars();
    for (int i = 0; i < 5; ++i) {
        const bool lit = i < starNum;
        all[i]->setProperty("highlighted", lit);
        all[i]->setChecked(lit);
        all[i]->setIcon(platform::imageNamed(lit ? QStringLiteral("evaluateStar_h") : QStringLiteral("evaluateStar"),
                                             QSize(22, 22)));
    }
    showScore();
}

// The group reads as its item and score.
void VQEvaluateStarView::showScore()
{
    setAccessibleName(scoreText());
}

int VQEvaluateStarView::litCount() const
{
    int n = 0;
    for (QPushButton *b : stars())
        n += b->property("highlighted").toBool() ? 1 : 0;
    return n;
}

void VQEvaluateStarView::tapStar(int n)
{
    setScore(starNum == n ? n - 1 : n);
}

// The score is told as it changes: the stars past it go unchecked where no reader looks.
void VQEvaluateStarView::setScore(int n)
{
    starNum = n;
    initStar();
    platform::tellChange(scoreText());
    if (m_delegate)
        m_delegate->didTapStarWithStar(starNum);
}

VQEvaluateStarCell::VQEvaluateStarCell(int labelWidth, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQEvaluateStarCell"));
    tLabel = new QLabel(this);
    tLabel->setObjectName(QStringLiteral("tLabel"));
    tLabel->setTextFormat(Qt::PlainText);
    tLabel->setGeometry(10, 5, labelWidth, 30);
    QFont f = tLabel->font();
    f.setPixelSize(14);
    tLabel->setFont(f);
    platform::setPaletteColor(tLabel, QPalette::WindowText, QColor(51, 51, 51));
    tView = new QWidget(this);
    tView->setObjectName(QStringLiteral("tView"));
    tView->setGeometry(labelWidth + 15, 0, 195, 40);
    starView = new VQEvaluateStarView(tView);
    starView->setGeometry(0, 0, 195, 40);
    starView->setDelegate(this);
    // The stars are the row's one stop and read as the item and its score ("服务态度 5星"): the
    // row is no stop of its own saying it again.
    platform::TableView::setFormCell(this);
}

void VQEvaluateStarCell::didTapStarWithStar(int star)
{
    if (m_delegate)
        m_delegate->didTapStarWithIndexPath(indexPath, star);
}
