// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF page writer module (see pdf_writer_module.h): the pages drawn
// with cairo in a monospace font found through fontconfig.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/cp437.h"
#include "platform/pdf_writer_module.h"

namespace gestiva {

namespace {

// clang-format off
constexpr double SheetWidthPt = 595.2756;   // A4 portrait: 210 mm
constexpr double SheetHeightPt = 841.8898;  // 297 mm
constexpr double LineWidthPt = 538.5827;    // the 8-inch printer line drawn 190 mm wide
constexpr double SheetEdgePt = 18.0;        // at least a quarter inch above and below the form
// clang-format on

// The monospace faces, looked up through fontconfig once per process and
// kept for its whole life.
struct MonospaceFaces {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
    double advancePerEm = 0.6;  // the width of a character for a font size of 1
};

cairo_font_face_t* findFace(int weight) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:spacing=mono"));
    if (!pattern) return nullptr;
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

double measureAdvance(cairo_font_face_t* face) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 1000.0);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, "M", &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return extents.x_advance > 0 ? extents.x_advance / 1000.0 : 0.6;
}

const MonospaceFaces* monospaceFaces() {
    static const MonospaceFaces faces = [] {
        MonospaceFaces f;
        f.regular = findFace(FC_WEIGHT_REGULAR);
        f.bold = findFace(FC_WEIGHT_BOLD);
        if (!f.bold) f.bold = f.regular;
        if (f.regular) f.advancePerEm = measureAdvance(f.regular);
        return f;
    }();
    return faces.regular ? &faces : nullptr;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Geometry {
    double xScale = LineWidthPt / CarriageUnits;  // points per 1/120 inch
    double yScale = 72.0 / VerticalUnitsPerInch;  // points per 1/216 inch
    double leftPt = (SheetWidthPt - LineWidthPt) / 2;
    double topPt = 0;
    double sixthInchPt = 12;

    explicit Geometry(int formLengthUnits) {
        // A form longer than the sheet is drawn shorter, to fit.
        yScale = std::min(yScale, (SheetHeightPt - 2 * SheetEdgePt) / formLengthUnits);
        topPt = (SheetHeightPt - formLengthUnits * yScale) / 2;
        sixthInchPt = yScale * VerticalUnitsPerInch / 6;
    }
};

// One run: each character in its own cell of the pitch, the glyphs
// squeezed or stretched across to the cell's width as the printer's
// pitches did, their text kept with them so that the PDF can be searched
// and copied.
void drawRun(cairo_t* cr, const MonospaceFaces& faces, const Geometry& g, const PrintedRun& run) {
    std::string utf8;
    for (char32_t c : run.text) appendUtf8(utf8, c);
    const double cellPt = run.characterUnits * g.xScale;
    const double x0 = g.leftPt + run.xUnits * g.xScale;
    const double baseline = g.topPt + run.yUnits * g.yScale + 0.75 * g.sixthInchPt;

    cairo_set_font_face(cr, run.bold ? faces.bold : faces.regular);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, cellPt / faces.advancePerEm, cellPt / faces.advancePerEm);
    cairo_set_font_matrix(cr, &matrix);

    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_text_to_glyphs(font, x0, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                         &glyphCount, &clusters, &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // Each cluster is one character: its glyphs go in its cell.
    int glyph = 0;
    for (int c = 0; c < clusterCount; ++c)
        for (int k = 0; k < clusters[c].num_glyphs && glyph < glyphCount; ++k, ++glyph) {
            glyphs[glyph].x = x0 + c * cellPt;
            glyphs[glyph].y = baseline;
        }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters, clusterCount,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

bool drawPdf(const PrintedPages& pages, std::string& pdf) {
    const MonospaceFaces* faces = monospaceFaces();
    if (!faces || pages.empty()) return false;
    pdf.clear();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &pdf, SheetWidthPt, SheetHeightPt);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "GESTIVA'");
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 0, 0, 0);

    const Geometry geometry(pages.formLengthUnits);
    for (const PrintedPage& page : pages.pages) {
        for (const PrintedRun& run : page.runs) drawRun(cr, *faces, geometry, run);
        cairo_show_page(cr);
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn && finished;
}

}  // namespace

}  // namespace gestiva

// The entry point, the only symbol the module shows.
extern "C" [[gnu::visibility("default")]] bool gestiva_draw_pdf(const gestiva::PrintedPages& pages, std::string& pdf) {
    static_assert(std::is_same_v<decltype(&gestiva_draw_pdf), gestiva::DrawPdfFunction>);
    try {
        return gestiva::drawPdf(pages, pdf);
    } catch (...) {
        return false;  // no memory for the document
    }
}
