/*
 * Shows the pictures found under the given folders as a scrolling grid of square buttons and hands
 * the chosen picture, or nothing on cancel, to the completion exactly once. listPictures runs once
 * in the constructor; m_paths, m_cells and m_loaded are parallel lists indexed alike, and skip
 * removes one entry from all three together. Resizes and scrolling call layoutCells and
 * loadVisibleThumbnails, which decode thumbnails only near the visible rows and drop files that
 * fail to decode. choose and cancel both end in finish, which hides and deletes the view.
 */
#include "AlbumView.h"

#include "Accessible.h"
#include "KeyboardFocus.h"

#include "Images.h"
#include "NavigationController.h"
#include "TouchScrolling.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Files larger than this (32 MiB) are not listed, and choose reads no more than this many bytes.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// Only these extensions are listed, in lower and upper case.
const QStringList kPatterns = {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                               QStringLiteral("*.bmp"), QStringLiteral("*.PNG"), QStringLiteral("*.JPG"),
                               QStringLiteral("*.JPEG"), QStringLiteral("*.BMP")};

// A thumbnail that fills a square cell, decoded at about that size.
QImage thumbnail(const QString &path, int side)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size comes from the file header, without decoding pixels; a file with no readable size
    // gives a null image.
    const QSize full = reader.size();
    if (!full.isValid())
        return {};
    // KeepAspectRatioByExpanding makes the shorter side equal to side, so the decoded image covers
    // the whole square. For example, 4000x3000 with side 180 decodes at 240x180.
    reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    QImage img = reader.read();
    if (img.isNull())
        return {};
    // Centred square crop: in the 240x180 example the crop starts at x 30, y 0.
    const QRect crop((img.width() - side) / 2, (img.height() - side) / 2, side, side);
    return img.copy(crop);
}
} // namespace

// Walks each non-empty folder recursively, sorts newest first, then keeps up to kMaxPictures
// distinct readable pictures. The 4 * kMaxPictures cap counts across all folders together, so once
// it is reached later folders add nothing.
QStringList AlbumView::listPictures(const QStringList &folders)
{
    QFileInfoList found;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        QDirIterator it(folder, kPatterns, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        // More candidates than kMaxPictures are collected because some are later dropped as
        // duplicates, too large or unreadable.
        while (it.hasNext() && found.size() < 4 * kMaxPictures) {
            it.next();
            found.append(it.fileInfo());
        }
    }
    // Newest modification time first; equal times fall back to path order so the order is stable.
    std::sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() != b.lastModified() ? a.lastModified() > b.lastModified()
                                                    : a.filePath() < b.filePath();
    });
    QStringList paths;
    for (const QFileInfo &f : std::as_const(found)) {
        if (paths.size() >= kMaxPictures)
            break;
        // Canonical paths make one file reached through two folders or a link count once; an empty
        // result, such as for a file removed since listing, is skipped.
        const QString path = f.canonicalFilePath();
        if (path.isEmpty() || paths.contains(path) || f.size() > kMaxFileBytes)
            continue;
        // Only the header is read here; what does not even have one is no picture.
        QImageReader reader(path);
        if (reader.canRead() && reader.size().isValid())
            paths.append(path);
    }
    return paths;
}

// m_content has no parent here; setWidget gives it to the scroll area. The file scan and header
// checks in listPictures run synchronously during construction.
AlbumView::AlbumView(const QStringList &folders, Completion completion, QWidget *parent)
    : QWidget(parent)
    , m_bar(new QWidget(this))
    , m_title(new QLabel(QStringLiteral("相册"), m_bar))
    , m_cancel(new QPushButton(QStringLiteral("取消"), m_bar))
    , m_scroll(new QScrollArea(this))
    , m_content(new QWidget)
    , m_empty(new QLabel(QStringLiteral("相册里还没有照片"), this))
    , m_paths(listPictures(folders))
    , m_completion(std::move(completion))
{
    setObjectName(QStringLiteral("albumView"));
    setAccessibleRole(this, QAccessible::Dialog);
    setAccessibleName(m_title->text());
    setCancelButton(m_cancel);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#albumView{background:white;}"));

    m_bar->setObjectName(QStringLiteral("albumBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("#albumBar{background:%1;border-bottom:1px solid rgb(220,220,224);}")
                             .arg(NavigationBarStyle::current().background.name()));
    m_title->setObjectName(QStringLiteral("albumTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont tf = m_title->font();
    tf.setPixelSize(17);
    tf.setBold(true);
    m_title->setFont(tf);
    m_title->setStyleSheet(QStringLiteral("color:%1;").arg(NavigationBarStyle::current().title.name()));
    m_cancel->setObjectName(QStringLiteral("albumCancelButton"));
    m_cancel->setFlat(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    QFont cf = m_cancel->font();
    cf.setPixelSize(16);
    m_cancel->setFont(cf);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton{color:rgb(120,47,151);border:none;}"));
    connect(m_cancel, &QPushButton::clicked, this, &AlbumView::cancel);

    m_scroll->setObjectName(QStringLiteral("albumScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_content);
    // Not resizable: layoutCells sets the content size itself from the number of rows.
    m_scroll->setWidgetResizable(false);
    m_content->setObjectName(QStringLiteral("albumGrid"));
    for (QWidget *w : {m_scroll->viewport(), m_content}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::white);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    applyTouchScrolling(m_scroll, ScrollAxis::Vertical);
    // Each scroll step may bring unloaded cells into range.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AlbumView::loadVisibleThumbnails);

    m_empty->setObjectName(QStringLiteral("albumEmptyLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color:rgb(153,153,153);"));

    // Cells start without an icon; the grey background shows until loadVisibleThumbnails fills
    // them.
    for (int i = 0; i < m_paths.size(); ++i) {
        auto *cell = new QPushButton(m_content);
        cell->setObjectName(QStringLiteral("albumPicture%1").arg(i));
        cell->setFlat(true);
        cell->setStyleSheet(QStringLiteral("QPushButton{border:none;background:rgb(236,236,238);}"));
        cell->setProperty("path", m_paths.at(i));
        cell->setAccessibleName(QFileInfo(m_paths.at(i)).fileName()); // it shows only the picture
        // The index is looked up at click time rather than captured, because skip removes cells
        // and shifts the ones after them.
        connect(cell, &QPushButton::clicked, this, [this, cell] { choose(int(m_cells.indexOf(cell))); });
        m_cells.append(cell);
        m_loaded.append(false);
    }
    // The empty label shows only when no picture was listed; skip updates it again as pictures
    // drop out.
    m_empty->setVisible(m_paths.isEmpty());
}

QPushButton *AlbumView::cellAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells.at(index) : nullptr;
}

void AlbumView::resizeEvent(QResizeEvent *)
{
    // Bar across the top, cancel button 64 wide at its right, title centred with 64 on each side,
    // grid below the bar, empty-state text in a 120-high strip under the bar.
    const int barHeight = NavigationBar::kHeight;
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_cancel->setGeometry(width() - 64, 0, 64, barHeight);
    m_title->setGeometry(64, 0, width() - 128, barHeight);
    m_scroll->setGeometry(0, barHeight, width(), height() - barHeight);
    m_empty->setGeometry(0, barHeight, width(), 120);
    layoutCells();
}

void AlbumView::showEvent(QShowEvent *)
{
    // Thumbnails are not loaded while hidden, so the first batch comes when the view is shown.
    loadVisibleThumbnails();
}

void AlbumView::layoutCells()
{
    // The area's own width: without scroll bars the viewport has it, and a hidden area's
    // viewport has not been resized yet.
    const int side = (m_scroll->width() - (kColumns + 1) * kGap) / kColumns;
    // A view too narrow for the gaps leaves cells where they were.
    if (side <= 0)
        return;
    // Column is i % kColumns and row is i / kColumns. With a width of 375, side is (375 - 15) / 4
    // = 90, so cell 5 goes to x 3 + 93 = 96, y 96.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(kGap + (i % kColumns) * (side + kGap), kGap + (i / kColumns) * (side + kGap), side, side);
    // Rows round up: 10 cells need 3 rows, giving a content height of 3 + 3 * 93 = 282.
    const int rows = int((m_cells.size() + kColumns - 1) / kColumns);
    m_content->resize(m_scroll->width(), kGap + rows * (side + kGap));
    loadVisibleThumbnails();
}

void AlbumView::loadVisibleThumbnails()
{
    // Nothing is decoded while hidden or when there are no cells.
    if (!isVisible() || m_cells.isEmpty())
        return;
    const int viewHeight = m_scroll->height();
    // The load range reaches half a view above and below: at scroll value 1000 with a 600-high
    // view it covers 700 to 1900 in content coordinates, which are the ones cell geometry uses.
    const int top = m_scroll->verticalScrollBar()->value() - viewHeight / 2;
    const int bottom = m_scroll->verticalScrollBar()->value() + viewHeight + viewHeight / 2;
    QList<int> broken;
    for (int i = 0; i < m_cells.size(); ++i) {
        QPushButton *cell = m_cells.at(i);
        // Cells already loaded or entirely outside the range are left alone.
        if (m_loaded.at(i) || cell->geometry().bottom() < top || cell->geometry().top() > bottom)
            continue;
        const qreal dpr = devicePixelRatioF();
        // Decoded at device pixels: a 90-wide cell at ratio 2 decodes 180 pixels square.
        const QImage thumb = thumbnail(m_paths.at(i), qRound(cell->width() * dpr));
        ++m_thumbnailsMade;
        if (thumb.isNull()) {
            // Prepending keeps the failed indexes in descending order, so each removal leaves the
            // smaller indexes still to be removed unchanged (for [5, 2], 5 goes first and 2 still
            // points at the same cell).
            broken.prepend(i);
            continue;
        }
        QPixmap pix = QPixmap::fromImage(thumb);
        pix.setDevicePixelRatio(dpr);
        cell->setIcon(QIcon(pix));
        cell->setIconSize(cell->size());
        m_loaded[i] = true;
    }
    // After removals the grid is laid out again, which calls this method once more for cells that
    // moved into range.
    for (int i : std::as_const(broken))
        skip(i);
    if (!broken.isEmpty())
        layoutCells();
}

// The caller must relayout afterwards; the cell is deleted later because this can run from inside
// that cell's own click.
void AlbumView::skip(int index)
{
    m_cells.takeAt(index)->deleteLater();
    m_paths.removeAt(index);
    m_loaded.removeAt(index);
    m_empty->setVisible(m_paths.isEmpty());
}

// Indexes out of range, such as from a cell already skipped, do nothing.
void AlbumView::choose(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    QFile f(m_paths.at(index));
    // The whole file is decoded here, up to kMaxFileBytes; a file that cannot be opened or decoded
    // leaves the grid and the view stays open.
    const QImage img = f.open(QIODevice::ReadOnly) ? decodeImage(f.read(kMaxFileBytes)) : QImage();
    if (img.isNull()) {
        skip(index);
        layoutCells();
        return;
    }
    finish(img);
}

void AlbumView::cancel()
{
    finish(std::nullopt);
}

// Runs the completion at most once: the handler is moved out and cleared, so a later choose or
// cancel hides again but calls nothing. The view still exists during the call since it is deleted
// only later.
void AlbumView::finish(std::optional<QImage> image)
{
    hide();
    deleteLater();
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion(std::move(image));
}

} // namespace platform
