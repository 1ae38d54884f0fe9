#include "app/planning_window/sheet_pdf.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/window/error_box.h"

namespace ringwerk::planning_window {
namespace {

using planning::TSheet;

// Body text from a comfortable size down to the smallest still readable
// when printed; below it the page says that the table did not fit.
constexpr double kLargestPoints = 10.0;
constexpr double kSmallestPoints = 4.0;
constexpr double kPointsStep = 0.5;
constexpr double kMarginMillimetres = 12.0;

// A message may quote a field of a million characters: the page shows its
// beginning and end, and how many characters are left out between them
// (never half of a character of two UTF-16 units).
constexpr qsizetype kLongestText = 600;
constexpr qsizetype kLongTextHead = 400;
constexpr qsizetype kLongTextTail = 150;

QString Text(const std::string& text) {
  return window::KeepBothEnds(QString::fromStdString(text), kLongestText, kLongTextHead, kLongTextTail,
                              QStringLiteral(" [\u2026 %1 Zeichen ausgelassen \u2026] "));
}

// Lines break between words, and inside a word only where it is wider than
// the line (a quoted field text without blanks).
QTextOption Wrapping(Qt::Alignment alignment) {
  QTextOption option(alignment | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// A sans serif that every system has and the PDF writer can embed (Arial on
// Windows, its metric twin where fontconfig names it).
QFont SheetFont(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Where each part of the page goes at one font size, in device units.
struct TPageLayout {
  double Points = 0;
  double Padding = 0;  // inside a cell, left and right
  std::vector<double> ColumnWidths;
  double HeadingHeight = 0;
  double RuleGap = 0;  // between the headings' rule and the first row
  std::vector<QString> Headings;  // broken into lines
  std::vector<double> RowHeights;
};

// A cell followed by an empty one holds a failed row's message: it takes the
// place of the missing figures after it instead of widening its column.
int SpanOf(const std::vector<std::string>& row, std::size_t column) {
  if (row[column].empty()) return 0;
  std::size_t end = column + 1;
  while (end < row.size() && row[end].empty()) ++end;
  return static_cast<int>(end - column);
}

double WrappedHeight(QPainter& painter, const QFont& font, double width, const QString& text) {
  painter.setFont(font);
  return painter.boundingRect(QRectF(0, 0, width, 1e9), text, Wrapping(Qt::AlignLeft)).height();
}

double LongestWord(const QFontMetricsF& metrics, const QString& text) {
  double longest = 0;
  for (const auto& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    longest = std::max(longest, metrics.horizontalAdvance(word));
  return longest;
}

// A heading's lines, broken between words only: "Dichte (g/cm³)" never
// as "Dichte (g/" over "cm³)".
QString BreakAtBlanks(const QFontMetricsF& metrics, double width, const QString& text) {
  QString broken;
  QString line;
  for (const auto& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      broken += line + QLatin1Char('\n');
      line = word;
    } else {
      line = longer;
    }
  }
  return broken + line;
}

double TitleHeight(QPainter& painter, double points, double width, const TSheet& sheet) {
  const QFontMetricsF body(SheetFont(points, false), painter.device());
  double height = WrappedHeight(painter, SheetFont(points * 1.5, true), width, Text(sheet.Title));
  height += WrappedHeight(painter, SheetFont(points, false), width, Text(sheet.Date));
  for (const auto& line : sheet.Inputs) height += WrappedHeight(painter, SheetFont(points, false), width, Text(line));
  return height + body.lineSpacing() + WrappedHeight(painter, SheetFont(points, true), width, Text(sheet.TableTitle));
}

std::optional<TPageLayout> LayOut(const TSheet& sheet, QPainter& painter, double points, QSizeF page) {
  const QFontMetricsF body(SheetFont(points, false), painter.device());
  const QFontMetricsF bold(SheetFont(points, true), painter.device());
  const auto& table = sheet.Table;
  TPageLayout layout;
  layout.Points = points;
  layout.Padding = body.averageCharWidth();

  // Each column as wide as its widest figure and its heading's longest word;
  // what the page has left goes to headings that then need fewer lines.
  const std::size_t columns = table.Headings.size();
  std::vector<double> full_heading(columns);
  layout.ColumnWidths.assign(columns, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    const QString heading = Text(table.Headings[c]);
    layout.ColumnWidths[c] = LongestWord(bold, heading);
    full_heading[c] = bold.horizontalAdvance(heading);
    for (const auto& row : table.Rows)
      if (c < row.size() && SpanOf(row, c) == 1)
        layout.ColumnWidths[c] = std::max(layout.ColumnWidths[c], body.horizontalAdvance(Text(row[c])));
    layout.ColumnWidths[c] += 2 * layout.Padding;
    full_heading[c] += 2 * layout.Padding;
  }
  double left = page.width();
  for (const double width : layout.ColumnWidths) left -= width;
  if (left < 0) return std::nullopt;
  for (std::size_t c = 0; c < columns; ++c) {
    const double more = std::min(left, std::max(0.0, full_heading[c] - layout.ColumnWidths[c]));
    layout.ColumnWidths[c] += more;
    left -= more;
  }

  for (std::size_t c = 0; c < columns; ++c) {
    const double width = layout.ColumnWidths[c] - 2 * layout.Padding;
    layout.Headings.push_back(BreakAtBlanks(bold, width, Text(table.Headings[c])));
    layout.HeadingHeight =
        std::max(layout.HeadingHeight, WrappedHeight(painter, SheetFont(points, true), width, layout.Headings.back()));
  }
  layout.RuleGap = body.lineSpacing() / 4;
  double height = TitleHeight(painter, points, page.width(), sheet) + layout.HeadingHeight + layout.RuleGap;
  for (const auto& row : table.Rows) {
    double row_height = body.lineSpacing();
    for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
      const int span = SpanOf(row, c);
      if (span < 2) continue;
      double width = -2 * layout.Padding;
      for (int k = 0; k < span; ++k) width += layout.ColumnWidths[c + k];
      row_height = std::max(row_height, WrappedHeight(painter, SheetFont(points, false), width, Text(row[c])));
    }
    layout.RowHeights.push_back(row_height);
    height += row_height;
  }
  height += body.lineSpacing();
  for (const auto& note : sheet.Notes) height += WrappedHeight(painter, SheetFont(points, false), page.width(), Text(note));
  if (height > page.height()) return std::nullopt;
  return layout;
}

// Draws `text` from `top` down, wrapped to `width`, and returns where it ends.
double DrawWrapped(QPainter& painter, double left, double top, double width, const QString& text) {
  const QRectF place(left, top, width, 1e9);
  painter.drawText(place, text, Wrapping(Qt::AlignLeft));
  return top + painter.boundingRect(place, text, Wrapping(Qt::AlignLeft)).height();
}

void Draw(QPainter& painter, const TSheet& sheet, const TPageLayout& layout, double width) {
  const auto& table = sheet.Table;
  const double points = layout.Points;
  double y = 0;
  painter.setFont(SheetFont(points * 1.5, true));
  y = DrawWrapped(painter, 0, y, width, Text(sheet.Title));
  painter.setFont(SheetFont(points, false));
  y = DrawWrapped(painter, 0, y, width, Text(sheet.Date));
  for (const auto& line : sheet.Inputs) y = DrawWrapped(painter, 0, y, width, Text(line));
  y += painter.fontMetrics().lineSpacing();
  painter.setFont(SheetFont(points, true));
  y = DrawWrapped(painter, 0, y, width, Text(sheet.TableTitle));

  const double pad = layout.Padding;
  const auto alignment = [&](std::size_t c) {
    const bool right = c < table.RightAligned.size() && table.RightAligned[c];
    return right ? Qt::AlignRight : Qt::AlignLeft;
  };
  double x = 0;
  for (std::size_t c = 0; c < table.Headings.size(); ++c) {
    painter.drawText(QRectF(x + pad, y, layout.ColumnWidths[c] - 2 * pad, layout.HeadingHeight),
                     alignment(c) | Qt::AlignBottom, layout.Headings[c]);
    x += layout.ColumnWidths[c];
  }
  y += layout.HeadingHeight;
  const double table_width = x;
  QPen rule = painter.pen();
  rule.setWidthF(painter.device()->logicalDpiY() / 144.0);  // half a point
  painter.setPen(rule);
  painter.drawLine(QPointF(0, y), QPointF(table_width, y));
  y += layout.RuleGap;

  painter.setFont(SheetFont(points, false));
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const auto& row = table.Rows[r];
    x = 0;
    for (std::size_t c = 0; c < row.size() && c < table.Headings.size(); ++c) {
      const int span = SpanOf(row, c);
      double cell_width = 0;
      for (int k = 0; k < std::max(span, 1); ++k) cell_width += layout.ColumnWidths[c + k];
      if (span > 0) {
        // A message across the missing figures reads from the left.
        const QRectF place(x + pad, y, cell_width - 2 * pad, layout.RowHeights[r]);
        if (span > 1)
          painter.drawText(place, Text(row[c]), Wrapping(Qt::AlignLeft));
        else
          painter.drawText(place, alignment(c) | Qt::AlignTop, Text(row[c]));
      }
      x += layout.ColumnWidths[c];
    }
    y += layout.RowHeights[r];
  }
  painter.drawLine(QPointF(0, y), QPointF(table_width, y));
  y += painter.fontMetrics().lineSpacing();
  for (const auto& note : sheet.Notes) y = DrawWrapped(painter, 0, y, width, Text(note));
}

}  // namespace

QString WriteSheetPdf(const TSheet& sheet, QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setTitle(Text(sheet.Title));
  writer.setCreator(QStringLiteral("Ringwerk"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                             kMarginMillimetres),
                                   QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer))
    return QStringLiteral("Das PDF-Dokument kann nicht angelegt werden: %1").arg(device.errorString());
  const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
  std::optional<TPageLayout> layout;
  for (double points = kLargestPoints; !layout && points >= kSmallestPoints; points -= kPointsStep)
    layout = LayOut(sheet, painter, points, page);
  if (!layout) {
    painter.end();
    return QStringLiteral("Die Tabelle passt nicht auf eine A4-Seite.");
  }
  Draw(painter, sheet, *layout, page.width());
  if (!painter.end()) return QStringLiteral("Das PDF-Dokument kann nicht geschrieben werden: %1").arg(device.errorString());
  return {};
}

}  // namespace ringwerk::planning_window
