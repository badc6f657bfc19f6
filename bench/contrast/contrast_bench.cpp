// Scrolling the aircraft comparison table from top to bottom, against a plain table of the same
// size. The comparison shows four aircraft whose 19 values are long texts (60-120 characters),
// presented in its turning navigation controller over a root screen as the comparison list
// presents it. A run moves the value table's vertical offset down in steps (the title column
// follows it) and paints the window at each step. The plain table is a QTableView over a
// QAbstractTableModel, presented in a plain navigation controller under the same bar, in the
// same place: a 147-point header row (a QHeaderView drawing the "VS" picture, each aircraft's
// picture area, registration and remove button, the add button), 19 rows of 44 points, the
// 80-point title column and five 145-point columns of the same texts; a delegate draws each
// cell as the comparison does (bordered ground, 12-px text centred and wrapped, its first
// lines where it is longer than the cell), with Qt alone: none of the comparison's own text
// code, so a cost in it shows in the ratio. --grab DIR saves both sides near the top, halfway
// and at the end, and says on stderr where the comparison's screen after its steps differs
// from a full paint of the window (saving the screen beside the grab).
// A run makes a fresh screen and times its first pass from the top to the bottom (the bar:
// at most one and a half times the plain table's) and the later passes, each after going back
// to the top.
// Counted during the comparison's passes: cells made (must be 0) and cells asked of the
// screen again (rows refilled). Medians of the runs.
// The runs alternate, comparison then plain table; the ratios are taken run by run, and their
// median and range printed.
// Run by hand (offscreen is fine): vq_bench_contrast [--runs N] [--step PX] [--passes N] [--grab DIR]
// [--only contrast|plain] (one side alone, for a profiler: with --passes 1, the difference of
// --runs 2 and --runs 1 under valgrind --tool=callgrind --toggle-collect='*scrollDown*' is one
// first pass)
#include "Clock.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PhoneStyle.h"
#include "PlaneContrastList.h"
#include "TableView.h"
#include "VQNavigationController.h"
#include "VQPlaneContrastCells.h"
#include "VQPlaneContrastFormController.h"
#include "Window.h"

#include "BenchKit.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QJsonArray>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextLayout>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ctime>
#include <vector>

namespace {

constexpr int kAircraft = 4;
constexpr int kRows = PlaneContrast::kRowCount;
constexpr char kSeen[] = "benchSeen";

// A long text of 60-120 characters, different for each aircraft and row.
QString longText(int aircraft, int row)
{
    static const QString words = QStringLiteral(
        "湾流公务机客舱经过全面翻新，配备真皮座椅、独立娱乐系统与卫星通信设备，发动机按制造商计划完成大修，"
        "所有适航文件齐全，可随时交付并安排试飞与验机。历次定检均在授权维修机构完成，记录完整可查。");
    const int length = 60 + (aircraft * 17 + row * 29) % 61;
    QString text = QStringLiteral("%1号机%2行：").arg(aircraft + 1).arg(row + 1);
    for (int i = (aircraft * 7 + row * 3) % int(words.size()); text.size() < length; i = (i + 1) % int(words.size()))
        text.append(words.at(i));
    return text;
}

QJsonArray compared()
{
    QJsonArray list;
    for (int a = 0; a < kAircraft; ++a) {
        QJsonObject record{{QStringLiteral("id"), 1000 + a}, {QStringLiteral("imgList"), QJsonArray{}}};
        const QStringList &keys = PlaneContrast::slotKeys();
        for (int row = 0; row < kRows; ++row)
            record.insert(keys[row], longText(a, row));
        list.append(PlaneContrast::entryFor(record));
    }
    return list;
}

// Passes everything on to the screen and counts the cells asked for.
class CountingSource final : public platform::TableViewSource
{
public:
    explicit CountingSource(platform::TableViewSource *screen)
        : m_screen(screen)
    {
    }
    int asked = 0;
    int numberOfRows(platform::TableView *t, int s) override { return m_screen->numberOfRows(t, s); }
    QWidget *cellForRow(platform::TableView *t, const platform::IndexPath &ip) override
    {
        ++asked;
        return m_screen->cellForRow(t, ip);
    }
    int heightForRow(platform::TableView *t, const platform::IndexPath &ip) override { return m_screen->heightForRow(t, ip); }

private:
    platform::TableViewSource *m_screen;
};

// Marks every cell that exists now; returns how many had no mark (made since the last call).
int markCells(QWidget *root)
{
    int fresh = 0;
    const auto mark = [&](QObject *cell) {
        if (!cell->property(kSeen).toBool()) {
            cell->setProperty(kSeen, true);
            ++fresh;
        }
    };
    for (QObject *c : root->findChildren<VQPlaneLabelCell *>())
        mark(c);
    for (QObject *c : root->findChildren<VQRightCell *>())
        mark(c);
    return fresh;
}

// A title with no line break inside a bracketed part, as the comparison's titles wrap ("(千米)"
// moves to the next line whole): a word joiner (U+2060, drawn as nothing) between the
// characters inside the brackets. Made once, with the model's texts.
QString bracketsWhole(const QString &t)
{
    QString out;
    int depth = 0;
    for (const QChar c : t) {
        if (depth > 0 && !out.isEmpty() && !c.isLowSurrogate())
            out.append(QChar(0x2060));
        out.append(c);
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') && depth > 0 ? -1 : 0;
    }
    return out;
}

class PlainModel final : public QAbstractTableModel
{
public:
    explicit PlainModel(const QJsonArray &list)
        : m_list(list)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kAircraft + 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (index.column() == 0)
            return m_titles.value(index.row());
        if (index.column() <= kAircraft)
            return PlaneContrast::slotText(m_list.at(index.column() - 1).toArray(), index.row());
        return PlaneContrast::missingText();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section == 0 || section > kAircraft)
            return {};
        return PlaneContrast::slotText(m_list.at(section - 1).toArray(), PlaneContrast::kRegistrationSlot);
    }

private:
    QJsonArray m_list;
    QStringList m_titles = [] {
        QStringList titles;
        for (const QString &t : VQPlaneContrastFormController::rowTitles())
            titles.append(bracketsWhole(t));
        return titles;
    }();
};

const QColor kBorder(201, 202, 203);

// A cell's white ground with its thin border, as the comparison draws each cell.
void paintGround(QPainter *p, const QRect &r)
{
    p->fillRect(r, Qt::white);
    p->setPen(QPen(kBorder, 0.5));
    p->drawRect(QRectF(r).adjusted(0.25, 0.25, -0.25, -0.25));
}

// Each cell as the comparison shows it: its bordered ground and the text in 12 px, centred,
// wrapped at the cell's width less its margins and drawn as a word-wrapped
// QPainter::drawText(rect, Qt::AlignHCenter | Qt::TextWordWrap, text) draws it in the box
// QFontMetrics::boundingRect gives, that box in the middle of the cell and no higher than it:
// a text longer than the cell shows its first lines, cut at the cell's foot. Qt alone: a
// delegate that keeps what it measured lays each cell's text out once, in one QTextLayout
// (its lines stacked as drawText stacks them: at whole pixels, the font's leading between
// them), and draws every later paint from it.
class PlainDelegate final : public QStyledItemDelegate
{
public:
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        paintGround(p, option.rect);
        const Laid &laid = laidOut(index, option.rect.size());
        const QRect box = laid.box.translated(option.rect.topLeft());
        p->setPen(QColor(51, 51, 51));
        if (laid.cut)
            p->setClipRect(box, Qt::IntersectClip);
        for (int i = 0; i < laid.lines; ++i) {
            const QTextLine line = laid.layout->lineAt(i);
            line.draw(p, QPointF(box.x() + (box.width() - line.horizontalAdvance()) / 2, box.y()));
        }
        p->restore();
    }

private:
    struct Laid
    {
        QSize cell;
        std::shared_ptr<QTextLayout> layout;
        QRect box;      // where the text stands in the cell
        int lines = 0;  // the lines that reach into the box
        bool cut = false;
    };

    const Laid &laidOut(const QModelIndex &index, const QSize &cell) const
    {
        Laid &laid = m_laid[{index.row(), index.column()}];
        if (laid.layout && laid.cell == cell)
            return laid;
        const QRect bounds = QRect(QPoint(), cell).adjusted(4, 1, -4, -1);
        laid.cell = cell;
        laid.layout = std::make_shared<QTextLayout>(index.data().toString(), m_font);
        QTextLayout &layout = *laid.layout;
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.setCacheEnabled(true);
        const qreal leading = QFontMetricsF(m_font).leading();
        qreal height = -leading, width = 0;
        std::vector<qreal> bottoms;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(bounds.width());
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent(); // drawText's line height, not rounded up
            width = std::max(width, line.naturalTextWidth());
            bottoms.push_back(height);
        }
        layout.endLayout();
        // boundingRect's box, no higher than the cell's and in its middle.
        QRect box = QRectF(bounds.x() + (bounds.width() - width) / 2, bounds.y(), width, height).toAlignedRect();
        box.setHeight(std::min(box.height(), bounds.height()));
        box.moveTop(bounds.top() + (bounds.height() - box.height()) / 2);
        laid.box = box;
        laid.lines = 0;
        while (laid.lines < int(bottoms.size()) && (laid.lines == 0 || bottoms[size_t(laid.lines - 1)] < box.height()))
            ++laid.lines;
        laid.cut = laid.lines > 0 && bottoms[size_t(laid.lines - 1)] > box.height();
        return laid;
    }

    QFont m_font = platform::pixelFont(12);
    mutable QHash<std::pair<int, int>, Laid> m_laid;
};

// The header row as the comparison shows it: the "VS" picture over the titles; for each
// aircraft its picture area, registration and remove button; the add button last.
class PlainHeader final : public QHeaderView
{
public:
    PlainHeader()
        : QHeaderView(Qt::Horizontal)
    {
        const QSize area(VQPlaneContrastTwoCell::kWidth - 12, 100);
        m_vs = platform::imageNamed(QStringLiteral("VS02"), QSize(VQPlaneContrastFormController::kTitleWidth,
                                                                   VQPlaneContrastFormController::kHeaderHeight))
                   .scaled(VQPlaneContrastFormController::kTitleWidth, VQPlaneContrastFormController::kHeaderHeight,
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_picture = platform::imageNamed(QStringLiteral("noImage.png"), area)
                        .scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        m_remove = QIcon(platform::imageNamed(QStringLiteral("contrastDelete"), QSize(28, 28))).pixmap(28, 28);
        m_add = QIcon(platform::imageNamed(QStringLiteral("contrastAdd"), QSize(64, 64))).pixmap(64, 64);
        m_font.setBold(true);
    }

protected:
    void paintSection(QPainter *p, const QRect &r, int section) const override
    {
        p->save();
        if (section == 0) {
            p->drawPixmap(r.topLeft(), m_vs);
        } else if (section <= kAircraft) {
            paintGround(p, r);
            const QRect area(r.x() + 6, r.y() + 6, r.width() - 12, 100);
            p->fillRect(area, QColor(238, 239, 240));
            p->setClipRect(area);
            p->drawPixmap(area.topLeft(), m_picture);
            p->setClipping(false);
            p->setFont(m_font);
            p->setPen(QColor(51, 51, 51));
            p->setClipRect(QRect(r.x() + 8, r.y() + 110, r.width() - 44, 32));
            p->drawText(QRect(r.x() + 8, r.y() + 110, r.width() - 44, 32), Qt::AlignLeft | Qt::AlignVCenter,
                        model()->headerData(section, Qt::Horizontal).toString());
            p->setClipping(false);
            p->drawPixmap(r.x() + r.width() - 34, r.y() + 112, m_remove);
        } else {
            paintGround(p, r);
            p->drawPixmap(r.x() + (r.width() - 64) / 2, r.y() + (r.height() - 64) / 2, m_add);
        }
        p->restore();
    }

private:
    QPixmap m_vs, m_picture, m_remove, m_add;
    QFont m_font = platform::pixelFont(14, true);
};

int passes = 3; // top to bottom, the later ones after going back to the top untimed

struct Result
{
    double presentMs = 0, scrollMs = 0, againMs = 0, scrollCpuMs = 1, againCpuMs = 1;
    int frames = 0, made = 0, asked = 0;
};

platform::ManualClock *manualClock = nullptr;

// The processor time of the whole process (every thread), for a figure that load on a shared
// machine does not stretch as it stretches the wall clock.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
QString grabDir; // --grab DIR: the window near the top, halfway and at the end, for looking at by eye

// Moves the bar down step by step to its end, painting the window at each step. Not inlined:
// a profiler counts a pass from here (callgrind's --toggle-collect='*scrollDown*').
Q_NEVER_INLINE int scrollDown(QWidget *window, QScrollBar *bar, int step, const QString &name)
{
    int frames = 0;
    for (int y = bar->value(); y < bar->maximum();) {
        y = std::min(bar->maximum(), y + step);
        bar->setValue(y);
        QCoreApplication::processEvents();
        window->repaint();
        ++frames;
        if (!grabDir.isEmpty() && !name.isEmpty() && (frames == 1 || frames == bar->maximum() / step / 2 || y == bar->maximum())) {
            const QImage painted = window->grab().toImage();
            painted.save(QStringLiteral("%1/%2-%3.png").arg(grabDir, name).arg(y));
            // What the comparison's screen shows after its steps, against a full paint of the
            // window: a step that left pixels unpainted shows here. (The plain table's own
            // steps leave a few corners where four cell borders meet a shade apart.)
            const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
            if (name == QLatin1String("contrast")
                && shown.convertToFormat(QImage::Format_RGB32) != painted.convertToFormat(QImage::Format_RGB32)) {
                QTextStream(stderr) << name << " at " << y << ": the screen differs from a full paint of the window\n";
                shown.save(QStringLiteral("%1/%2-%3-screen.png").arg(grabDir, name).arg(y));
            }
        }
    }
    return frames;
}

// The first pass from the top to the bottom, and the mean of the later ones.
Result timePasses(QWidget *window, QScrollBar *bar, int step, const QString &name, Result r)
{
    double later = 0, laterCpu = 0;
    for (int pass = 0; pass < passes; ++pass) {
        bar->setValue(0);
        QCoreApplication::processEvents();
        window->repaint();
        const double cpu = cpuMs();
        QElapsedTimer t;
        t.start();
        r.frames = scrollDown(window, bar, step, pass == 0 ? name : QString());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (pass == 0) {
            r.scrollMs = ms;
            r.scrollCpuMs = cpuMs() - cpu;
        } else {
            later += ms;
            laterCpu += cpuMs() - cpu;
        }
    }
    r.againMs = passes > 1 ? later / (passes - 1) : 0;
    r.againCpuMs = passes > 1 ? laterCpu / (passes - 1) : 1;
    return r;
}

Result runContrast(const QJsonArray &list, int step)
{
    Result r;
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    auto *root = new platform::ViewController;
    window.setRootViewController(root);
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    auto *form = new VQPlaneContrastFormController;
    form->setTitle(QStringLiteral("飞机对比"));
    form->arrayM = list;
    root->presentViewController(new VQTESHUNavigationController(form), true);
    QCoreApplication::processEvents();
    window.repaint();
    r.presentMs = double(t.nsecsElapsed()) / 1e6;
    // The hint to turn the phone is gone after its second; scrolling starts after it.
    manualClock->advance(VQPlaneContrastFormController::kHintMs);
    QCoreApplication::processEvents();

    CountingSource left(form), right(form);
    form->leftTableView->setSource(&left);
    form->rightTableView->setSource(&right);
    markCells(form);
    QScrollBar *bar = form->rightTableView->verticalScrollBar();
    r = timePasses(&window, bar, step, QStringLiteral("contrast"), r);
    r.made = markCells(form);
    r.asked = left.asked + right.asked;
    if (form->leftTableView->verticalScrollBar()->value() != bar->value() || !form->rightTableView->isScrolledToBottom())
        qFatal("the comparison did not reach its end with both tables together");
    form->leftTableView->setSource(form);
    form->rightTableView->setSource(form);
    return r;
}

Result runPlain(const QJsonArray &list, int step)
{
    Result r;
    platform::Window window;
    window.resize(platform::Window::kWidth, platform::Window::kHeight);
    auto *root = new platform::ViewController;
    window.setRootViewController(root);
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    // Presented under a bar of the same title and back arrow, as the comparison is.
    auto *screen = new platform::ViewController;
    screen->setTitle(QStringLiteral("飞机对比"));
    auto *back = new QLabel(screen);
    back->setFixedSize(44, 44);
    back->setAlignment(Qt::AlignCenter);
    back->setPixmap(QIcon(platform::imageNamed(QStringLiteral("backs"))).pixmap(QSize(44, 44)));
    screen->navigationItem()->setLeftView(back);
    root->presentViewController(new platform::NavigationController(screen), true);
    PlainModel model(list);
    PlainDelegate delegate;
    auto *header = new PlainHeader;
    auto *table = new QTableView(screen);
    table->setGeometry(0, 0, platform::Window::kWidth, VQPlaneContrastFormController::formHeight(window.size()));
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false); // the cells draw their borders
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemDelegate(&delegate);
    table->setHorizontalHeader(header);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(VQPlaneLabelCell::kHeight);
    header->setFixedHeight(VQPlaneContrastFormController::kHeaderHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(VQPlaneContrastFormController::kColumnWidth);
    table->setModel(&model);
    table->setColumnWidth(0, VQPlaneContrastFormController::kTitleWidth);
    table->show();
    QCoreApplication::processEvents();
    window.repaint();
    r.presentMs = double(t.nsecsElapsed()) / 1e6;

    QScrollBar *bar = table->verticalScrollBar();
    r = timePasses(&window, bar, step, QStringLiteral("plain"), r);
    if (bar->value() != bar->maximum() || bar->maximum() <= 0)
        qFatal("the plain table did not scroll to its end");
    delete table;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::installPhoneStyle(); // as the application's start does
    int runs = 7;
    int step = 4;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--step"))
            step = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--passes"))
            passes = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--grab"))
            grabDir = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            only = args[i + 1];
    }
    // The screen's timers (the hint to turn the phone) run on a clock the runs move by hand.
    manualClock = new platform::ManualClock;
    platform::Clock::setInstance(manualClock);
    const QJsonArray list = compared();

    // One pass of each first, so fonts and pictures are loaded before anything counts.
    const bool contrast = only != QLatin1String("plain"), plain = only != QLatin1String("contrast");
    if (contrast)
        runContrast(list, step);
    if (plain)
        runPlain(list, step);

    std::vector<double> cPresent, cScroll, pPresent, pScroll, cAgain, pAgain, presentRatio, scrollRatio, againRatio,
        scrollCpuRatio, againCpuRatio;
    int made = 0, asked = 0, frames = 0, plainFrames = 0;
    for (int i = 0; i < runs; ++i) {
        const Result c = contrast ? runContrast(list, step) : Result{1, 1, 1};
        const Result p = plain ? runPlain(list, step) : Result{1, 1, 1};
        cPresent.push_back(c.presentMs);
        cScroll.push_back(c.scrollMs);
        pPresent.push_back(p.presentMs);
        pScroll.push_back(p.scrollMs);
        cAgain.push_back(c.againMs);
        pAgain.push_back(p.againMs);
        presentRatio.push_back(c.presentMs / p.presentMs);
        scrollRatio.push_back(c.scrollMs / p.scrollMs);
        againRatio.push_back(c.againMs / p.againMs);
        scrollCpuRatio.push_back(c.scrollCpuMs / p.scrollCpuMs);
        againCpuRatio.push_back(c.againCpuMs / p.againCpuMs);
        made = std::max(made, c.made);
        asked = std::max(asked, c.asked);
        frames = c.frames;
        plainFrames = p.frames;
    }
    const auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return QStringLiteral("%1-%2").arg(v.front(), 0, 'f', 2).arg(v.back(), 0, 'f', 2);
    };
    QTextStream out(stdout);
    const double cp = bench::median(cPresent), cs = bench::median(cScroll), pp = bench::median(pPresent), ps = bench::median(pScroll);
    const double ca = bench::median(cAgain), pa = bench::median(pAgain);
    out << kAircraft << " aircraft, " << kRows << " rows, step " << step << " px, " << runs << " runs, " << passes
        << " passes each, medians; frames a pass: " << frames << " (plain " << plainFrames << ")\n";
    out << "                      comparison   plain table   ratio (median of the runs' ratios, range)\n";
    out << qSetRealNumberPrecision(3) << Qt::fixed;
    out << "present to 1st frame  " << qSetFieldWidth(9) << cp << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(9) << pp
        << qSetFieldWidth(0) << " ms  " << bench::median(presentRatio) << "  (" << range(presentRatio) << ")\n";
    out << "scroll, first pass    " << qSetFieldWidth(9) << cs << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(9) << ps
        << qSetFieldWidth(0) << " ms  " << bench::median(scrollRatio) << "  (" << range(scrollRatio) << ", bar: at most 1.5)\n";
    if (passes > 1)
        out << "scroll, later passes  " << qSetFieldWidth(9) << ca << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(9)
            << pa << qSetFieldWidth(0) << " ms  " << bench::median(againRatio) << "  (" << range(againRatio) << ", bar: at most 1.5)\n";
    out << "processor time: scroll, first pass " << bench::median(scrollCpuRatio) << "  (" << range(scrollCpuRatio) << ")";
    if (passes > 1)
        out << ", later passes " << bench::median(againCpuRatio) << "  (" << range(againCpuRatio) << ")";
    out << "\n";
    out << "while scrolling: cells made " << made << " (bar: 0), cells asked again " << asked << "\n";
    out.flush();
    bench::ratioLine("comparison table, first scroll / QTableView, same texts", bench::median(scrollRatio), 1.5);
    if (passes > 1)
        bench::ratioLine("comparison table, later scrolls / QTableView, same texts", bench::median(againRatio), 1.5);
    return 0;
}
