#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the spreadsheet fixtures of the import tests, the movements of
# statement_it.csv as a bank's Excel download: statement.xlsx (Office Open
# XML written by hand: shared strings, an inline string, booking dates as
# day numbers with a date format, value dates as text) and statement.xls
# (Excel 97-2003 through python3-xlwt: dates as date cells); and
# statement_1904.xlsx, the same in the 1904 date system of old Macintosh
# workbooks. Run it from
# this folder with Debian's python3 and python3-xlwt:
#   /usr/bin/python3 make_spreadsheet_fixtures.py
import datetime
import zipfile

PREAMBLE = [["Estratto conto corrente n. 000012345"], ["Intestatario", "Mario Rossi"], []]
HEADER = ["Data contabile", "Data valuta", "Descrizione operazione", "Dare", "Avere"]
# booking, value (None: none), description, debit, credit
MOVEMENTS = [
    (datetime.date(2026, 3, 5), "06/03/2026", "Accredito cedole", None, 45.20),
    (datetime.date(2026, 2, 10), None, "Prelievo ATM", 100.00, None),
    (datetime.date(2026, 2, 10), None, "Pagamento POS; Caff\u00e8", 3.50, None),
    (datetime.date(2026, 1, 31), "01/02/2026", "Stipendio gennaio", None, 2100.00),
    (datetime.date(2026, 1, 15), "14/01/2026", "Tasse, Universit\u00e0", 1234.56, None),
]
FOOTER = [[], ["Saldo finale", "", "", "", 2307.14]]


def serial(day, date1904=False):
    return (day - (datetime.date(1904, 1, 1) if date1904 else datetime.date(1899, 12, 30))).days


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def column(i):
    return "ABCDEFGHIJ"[i]


def write_xlsx(path, date1904=False):
    strings = []

    def shared(text):
        if text not in strings:
            strings.append(text)
        return strings.index(text)

    rows = []

    def row(number, cells):
        out = []
        for i, cell in enumerate(cells):
            if cell is None:
                continue
            kind, value = cell
            ref = f"{column(i)}{number}"
            if kind == "s":
                out.append(f'<c r="{ref}" t="s"><v>{shared(value)}</v></c>')
            elif kind == "inline":
                out.append(f'<c r="{ref}" t="inlineStr"><is><t>{xml_text(value)}</t></is></c>')
            elif kind == "date":
                out.append(f'<c r="{ref}" s="1"><v>{serial(value, date1904)}</v></c>')
            elif kind == "n":
                out.append(f'<c r="{ref}" s="2"><v>{value!r}</v></c>')
        rows.append(f'<row r="{number}">{"".join(out)}</row>')

    number = 1
    for line in PREAMBLE:
        if line:
            row(number, [("s", t) for t in line])
        number += 1  # an empty row is no element at all, as Excel writes it
    row(number, [("s", t) for t in HEADER])
    number += 1
    for k, (booking, value, description, debit, credit) in enumerate(MOVEMENTS):
        cells = [("date", booking), ("s", value) if value else None,
                 ("inline" if k == 0 else "s", description),
                 ("n", debit) if debit is not None else None, ("n", credit) if credit is not None else None]
        # Cells left out of a row keep the others' columns by their reference.
        row(number, cells)
        number += 1
    for line in FOOTER:
        if line:
            row(number, [("s", line[0]), ("s", ""), ("s", ""), ("s", ""), ("n", line[4])])
        number += 1

    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel_ns = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/movimenti.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.sharedStrings+xml"/>'
            '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.'
            'spreadsheetml.styles+xml"/></Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook {ns} {rel_ns}>'
            + ('<workbookPr date1904="1"/>' if date1904 else '') +
            '<sheets><sheet name="Movimenti" sheetId="1" r:id="rId7"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'worksheet" Target="worksheets/movimenti.xml"/>'
            '<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'styles" Target="styles.xml"/></Relationships>',
        "xl/styles.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<styleSheet {ns}>'
            '<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00\\ &quot;\u20ac&quot;"/></numFmts>'
            '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs>'
            '</styleSheet>',
        "xl/worksheets/movimenti.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet {ns}><sheetData>'
            + "".join(rows) + "</sheetData></worksheet>",
    }
    parts["xl/sharedStrings.xml"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst {ns} count="{len(strings)}">'
        + "".join(f"<si><t>{xml_text(s)}</t></si>" for s in strings) + "</sst>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                     "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/movimenti.xml"]:
            info = zipfile.ZipInfo(name, date_time=(2026, 4, 1, 10, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, parts[name].encode("utf-8"))


def write_xls(path):
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Movimenti")
    date_style = xlwt.easyxf(num_format_str="DD/MM/YYYY")
    money = xlwt.easyxf(num_format_str="#,##0.00")
    r = 0
    for line in PREAMBLE:
        for c, text in enumerate(line):
            sheet.write(r, c, text)
        r += 1
    for c, text in enumerate(HEADER):
        sheet.write(r, c, text)
    r += 1
    for booking, value, description, debit, credit in MOVEMENTS:
        sheet.write(r, 0, booking, date_style)
        if value:
            sheet.write(r, 1, datetime.datetime.strptime(value, "%d/%m/%Y").date(), date_style)
        sheet.write(r, 2, description)
        if debit is not None:
            sheet.write(r, 3, debit, money)
        if credit is not None:
            sheet.write(r, 4, credit, money)
        r += 1
    for line in FOOTER:
        if line:
            sheet.write(r, 0, line[0])
            sheet.write(r, 4, line[4], money)
        r += 1
    book.save(path)


if __name__ == "__main__":
    write_xlsx("data/statement.xlsx")
    write_xlsx("data/statement_1904.xlsx", date1904=True)
    write_xls("data/statement.xls")
