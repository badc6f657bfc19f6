/*
 * One card of the charter request form: two airport fields, a departure time area and a passenger
 * count area, plus delete, add-leg and return-leg actions. Taps only ask the delegate to open a
 * picker. The picked value comes back through didSelectAirportWith, didSelectedDateWith or
 * didSelectedPeopleNumWith, which update the labels and then report the whole row through report.
 * The labels are the row's state: shownValues reads them back together with staAirId and desAirId.
 * isStart records which airport field was tapped last, so the next airport pick lands on that
 * side.
 */
#include "VQCharterPlaneCell.h"

#include "Accessible.h"
#include "Images.h"
#include "JsonText.h"
#include "VQMemberCardStyle.h"

namespace {
const QColor kBorder(201, 202, 203);
const QColor kPurple(120, 47, 151);
const QColor kText(51, 51, 51);
const QColor kHint(170, 172, 175);

// Icons let mouse events through, so a tap on one reaches the field or tap view beneath it.
QLabel *icon(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setPixmap(platform::imageNamed(name, geometry.size()));
    l->setGeometry(geometry);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Text labels also let mouse events through, so tapping the shown value counts as tapping its
// field or area.
QLabel *text(QWidget *parent, const QString &name, const QRect &geometry, int size, const QColor &color,
             bool bold = false)
{
    QLabel *l = VQMemberCardStyle::label(parent, name, QString(), geometry, size, color);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

VQCharterPlaneCell::VQCharterPlaneCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VQCharterPlaneCell"));
    superBackgroundView = new QWidget(this);
    superBackgroundView->setObjectName(QStringLiteral("superBackgroundView"));
    superBackgroundView->setGeometry(10, 10, 355, 172);
    VQMemberCardStyle::frame(superBackgroundView, kBorder);

    numLabel = text(superBackgroundView, QStringLiteral("numLabel"), QRect(12, 6, 120, 24), 15, kPurple, true);

    deleteButton = new QPushButton(superBackgroundView);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    // Right-aligned in the 355 px wide card.
    deleteButton->setGeometry(355 - 38, 4, 30, 28);
    deleteButton->setIcon(platform::imageNamed(QStringLiteral("legDelete"), QSize(20, 20)));
    deleteButton->setIconSize(QSize(20, 20));
    deleteButton->setFlat(true);
    deleteButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    // The cell sends the indexPath the table assigned it and never removes itself.
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        if (auto *d = delegate())
            d->didTapDeleteLegButtonWithIndexPath(indexPath);
    });

    const auto airportField = [this](const QString &name, int x, const QString &placeholder) {
        auto *f = new VQTapField(superBackgroundView);
        f->setObjectName(name);
        f->setGeometry(x, 34, 140, 56);
        f->setPlaceholderText(placeholder);
        // Keeps its name once an airport is chosen (the hint goes), the airport is its value.
        f->setAccessibleName(placeholder);
        f->setAlignment(Qt::AlignCenter);
        f->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:0.5px solid rgb(201,202,203);"
                                        "border-radius:5px;font-size:15px;}"));
        return f;
    };
    startCityTextField = airportField(QStringLiteral("startCityTextField"), 10, QStringLiteral("出发机场"));
    desCityTextField = airportField(QStringLiteral("desCityTextField"), 205, QStringLiteral("到达机场"));
    // The city and airport labels are children of the field and lie over it. The field's
    // placeholder is cleared once a value is shown, so the two texts never overlap.
    startCityLabel = text(startCityTextField, QStringLiteral("startCityLabel"), QRect(4, 6, 132, 24), 18, kText, true);
    startAirportLabel = text(startCityTextField, QStringLiteral("startAirportLabel"), QRect(4, 31, 132, 18), 11,
                             QColor(137, 137, 137));
    desCityLabel = text(desCityTextField, QStringLiteral("desCityLabel"), QRect(4, 6, 132, 24), 18, kText, true);
    desAirportLabel = text(desCityTextField, QStringLiteral("desAirportLabel"), QRect(4, 31, 132, 18), 11,
                           QColor(137, 137, 137));
    for (QLabel *l : {startCityLabel, startAirportLabel, desCityLabel, desAirportLabel})
        l->setAlignment(Qt::AlignCenter);
    icon(superBackgroundView, QStringLiteral("legArrow"), QRect(155, 50, 44, 24));
    connect(startCityTextField, &VQTapField::tapped, this, [this] { tapAirportField(true); });
    connect(desCityTextField, &VQTapField::tapped, this, [this] { tapAirportField(false); });

    startTimeView = new VQTapView(superBackgroundView);
    startTimeView->setObjectName(QStringLiteral("startTimeView"));
    startTimeView->setGeometry(10, 98, 210, 34);
    VQMemberCardStyle::frame(startTimeView, kBorder);
    icon(startTimeView, QStringLiteral("legTime"), QRect(8, 8, 18, 18));
    startTimeLabel = text(startTimeView, QStringLiteral("startTimeLabel"), QRect(32, 0, 172, 34), 15, kText);
    noTimeLabel = text(startTimeView, QStringLiteral("noTimeLabel"), QRect(32, 0, 172, 34), 14, kHint);
    noTimeLabel->setText(QStringLiteral("选择出发时间"));
    connect(startTimeView, &VQTapView::tapped, this, [this] {
        if (auto *d = delegate()) {
            const QString shown = startTimeLabel->text();
            // An empty time label becomes std::nullopt, so the picker gets no default rather than
            // an empty string.
            d->shouldSelectDateAndTimeWithCell(this, shown.isEmpty() ? std::nullopt : std::optional<QString>(shown));
        }
    });

    peopleNumberView = new VQTapView(superBackgroundView);
    peopleNumberView->setObjectName(QStringLiteral("peopleNumberView"));
    peopleNumberView->setGeometry(230, 98, 115, 34);
    VQMemberCardStyle::frame(peopleNumberView, kBorder);
    icon(peopleNumberView, QStringLiteral("legPeople"), QRect(8, 8, 18, 18));
    peopleNumberLabel = text(peopleNumberView, QStringLiteral("peopleNumberLabel"), QRect(32, 0, 78, 34), 15, kText);
    noPeopleLabel = text(peopleNumberView, QStringLiteral("noPeopleLabel"), QRect(32, 0, 78, 34), 14, kHint);
    noPeopleLabel->setText(QStringLiteral("乘客人数"));
    connect(peopleNumberView, &VQTapView::tapped, this, [this] {
        if (auto *d = delegate())
            d->shouldSelectPeopleNumWithCell(this, peopleNumberLabel->text());
    });

    const auto action = [this](const QString &name, int x, const QString &image, const QString &title) {
        auto *v = new VQTapView(superBackgroundView);
        v->setObjectName(name);
        v->setGeometry(x, 138, 160, 30);
        icon(v, image, QRect(30, 6, 18, 18));
        QLabel *l = text(v, name + QStringLiteral("Title"), QRect(54, 0, 100, 30), 14, kPurple);
        l->setText(title);
        platform::setAccessibleRole(v, QAccessible::Button);
        v->setAccessibleName(title);
        return v;
    };
    addLegView = action(QStringLiteral("addLegView"), 10, QStringLiteral("addLeg"), QStringLiteral("添加航段"));
    comeBackLegView = action(QStringLiteral("comeBackLegView"), 185, QStringLiteral("returnLeg"), QStringLiteral("添加返程"));
    connect(addLegView, &VQTapView::tapped, this, [this] {
        if (auto *d = delegate())
            d->didTapAddLegButton();
    });
    connect(comeBackLegView, &VQTapView::tapped, this, [this] {
        if (auto *d = delegate()) {
            // The return leg is built from what the row displays. The delegate decides how to turn
            // it into the reverse leg.
            const CharterLegEntry::Values v = shownValues();
            d->didTapComeBackLegWithStartCity(v.staCity, v.desCity, v.staTime, v.peopleNum, v.staAirId, v.desAirId,
                                              v.staAir, v.desAir);
        }
    });

    // Start with the time hint in place of the empty time label.
    startTimeLabel->hide();
    noTimeLabel->show();
    for (VQTapView *v : {startTimeView, peopleNumberView})
        platform::setAccessibleRole(v, QAccessible::Button);
    // Sets the passenger hint and the spoken names for the empty row.
    updatePeopleHint();
}

void VQCharterPlaneCell::showEntry(const QJsonObject &entry)
{
    const CharterLegEntry::Values v = CharterLegEntry::values(entry);
    // The number is the table row plus 1, so row 0 shows 航段1. indexPath must therefore be set
    // before this call.
    numLabel->setText(QStringLiteral("航段%1").arg(indexPath.row + 1));
    // An empty value leaves whatever the labels already show. showEntry only fills and never
    // clears.
    if (!v.staCity.isEmpty()) {
        startCityLabel->setText(shownText(v.staCity));
        // The airport name is set only when present, so a city without an airport keeps the
        // previous airport text.
        if (!v.staAir.isEmpty())
            startAirportLabel->setText(shownText(v.staAir));
        startCityTextField->setPlaceholderText(QString());
        // The id is taken only together with a city.
        staAirId = v.staAirId;
    }
    if (!v.desCity.isEmpty()) {
        desCityLabel->setText(shownText(v.desCity));
        if (!v.desAir.isEmpty())
            desAirportLabel->setText(shownText(v.desAir));
        desCityTextField->setPlaceholderText(QString());
        desAirId = v.desAirId;
    }
    // Without a time, the hint stays and the time label stays hidden.
    if (!v.staTime.isEmpty()) {
        startTimeLabel->setText(v.staTime);
        startTimeLabel->show();
        noTimeLabel->hide();
    }
    if (!v.peopleNum.isEmpty())
        peopleNumberLabel->setText(v.peopleNum);
    // Also refreshes the spoken names, which read the numLabel text just set.
    updatePeopleHint();
}

CharterLegEntry::Values VQCharterPlaneCell::shownValues() const
{
    // Positional, in the order report and the return-leg tap read the fields: cities, time,
    // people, ids, then airport names.
    return {startCityLabel->text(), desCityLabel->text(), startTimeLabel->text(), peopleNumberLabel->text(),
            staAirId, desAirId, startAirportLabel->text(), desAirportLabel->text()};
}

void VQCharterPlaneCell::tapAirportField(bool start)
{
    // Set before the delegate is asked, so the airport chosen later in didSelectAirportWith goes
    // to the tapped side.
    isStart = start;
    if (auto *d = delegate())
        d->shouldBeginInputCityWith(this);
}

void VQCharterPlaneCell::didSelectAirportWith(const QJsonObject &airport)
{
    // A null name or city shows as empty: never the previous airport's text beside the new id.
    const QString name = displayText(airport.value(QStringLiteral("chnName")));
    const QString city = displayText(airport.value(QStringLiteral("cityChnName")));
    const QString id = displayText(airport.value(QStringLiteral("id")));
    if (isStart) {
        startAirportLabel->setText(name);
        startCityLabel->setText(city);
        // The id is replaced with the names, so shownValues never pairs one airport's id with
        // another's text.
        staAirId = id;
        startCityTextField->setPlaceholderText(QString());
    } else {
        desAirportLabel->setText(name);
        desCityLabel->setText(city);
        desAirId = id;
        desCityTextField->setPlaceholderText(QString());
    }
    // Reported after both the labels and the id have changed.
    report();
}

void VQCharterPlaneCell::didSelectedDateWith(const QString &dateString)
{
    noTimeLabel->hide();
    startTimeLabel->setText(dateString);
    startTimeLabel->show();
    // The time area's spoken name depends on whether the time label is hidden, so it is refreshed
    // here.
    updateSpokenNames();
    report();
}

void VQCharterPlaneCell::didSelectedPeopleNumWith(const QString &text)
{
    peopleNumberLabel->setText(text);
    updatePeopleHint();
    report();
}

void VQCharterPlaneCell::updatePeopleHint()
{
    // The hint shows exactly while the passenger label is empty.
    noPeopleLabel->setVisible(peopleNumberLabel->text().isEmpty());
    updateSpokenNames();
}

void VQCharterPlaneCell::updateSpokenNames()
{
    deleteButton->setAccessibleName(QStringLiteral("删除") + numLabel->text());
    // For example, with no time chosen the area is read as 选择出发时间; once a time is shown, it is
    // read as 出发时间 followed by that time.
    startTimeView->setAccessibleName(startTimeLabel->isHidden()
                                         ? noTimeLabel->text()
                                         : platform::spokenText({QStringLiteral("出发时间"), startTimeLabel->text()}));
    // Always named from both the hint text and the current count, even when the count is empty.
    peopleNumberView->setAccessibleName(platform::spokenText({noPeopleLabel->text(), peopleNumberLabel->text()}));
}

void VQCharterPlaneCell::report()
{
    // Without a delegate the labels still change, but nothing is reported.
    if (auto *d = delegate()) {
        const CharterLegEntry::Values v = shownValues();
        d->didChangedInfomationAtIndexPath(indexPath, v.staCity, v.desCity, v.staTime, v.peopleNum, v.staAirId,
                                           v.desAirId, v.staAir, v.desAir);
    }
}
