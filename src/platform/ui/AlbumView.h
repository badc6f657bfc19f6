#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace platform {

// The photo album, drawn inside the window over the whole screen: a grid of the pictures in
// the album folders, newest first, with "取消" to leave. A tap on a picture answers it,
// decoded in full; "取消" answers nothing. Thumbnails are made only for the rows on screen and
// half a screen around them, and at most kMaxPictures files are listed. A file that does not
// decode is left out of the grid.
class AlbumView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kGap = 3;
    static constexpr int kMaxPictures = 600;
    using Completion = std::function<void(std::optional<QImage>)>;

    AlbumView(const QStringList &folders, Completion completion, QWidget *parent = nullptr);

    // The picture files in the folders that a grid would show (header readable), newest first.
    static QStringList listPictures(const QStringList &folders);

    QStringList pictures() const { return m_paths; }
    // The cell showing the picture at this index, nullptr when there is none.
    QPushButton *cellAt(int index) const;
    // How many thumbnails have been decoded so far.
    int thumbnailsMade() const { return m_thumbnailsMade; }

    void choose(int index);
    void cancel();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void layoutCells();
    void loadVisibleThumbnails();
    void skip(int index);
    void finish(std::optional<QImage> image);

    QWidget *m_bar;
    QLabel *m_title;
    QPushButton *m_cancel;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QLabel *m_empty;
    QStringList m_paths;
    QList<QPushButton *> m_cells;
    QList<bool> m_loaded;
    int m_thumbnailsMade = 0;
    Completion m_completion;
};

} // namespace platform
