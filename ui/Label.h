#pragma once

#include <QLabel>

// A label of one line of text, left-aligned at the top, whose glyphs stay inside
// its fixed height whatever face supplies them. Noto Sans CJK, for one, asks for
// 16 pixels a line at the windows' 11-pixel size, of which its Chinese glyphs
// use the middle 11: in a 13-pixel label, set from the top, their lower edge
// would be cut off. Where the face's line (ascent + descent) is taller than the
// label, the line is raised by the difference in whole pixels, so that the
// glyphs sit in the label as in a 13-pixel face.
class TLabel final : public QLabel {
    Q_OBJECT

  public:
    explicit TLabel(const QString& text, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
