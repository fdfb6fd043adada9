// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's description of a movement made readable: what only the bank
// needs is left out and its usual operation phrases are shortened, so that
// the part that tells movements apart (the shop, the payee) comes first and
// survives the cut to BANCA's "OPERAZIONI" column or to a month's note.
//
// Left out, each as a word of its own (blanks around it):
//   dates               "01/01/2026", "1/1/26", "01/01", "01.01.2026",
//                       "01-01-2026", "2026-01-01"
//   times               "12:31", "12:31:05"; "12.31" after "ORE"/"ALLE"/"H"
//   card numbers        masked ("*4821", "****4821", "XXXX1234",
//                       "5355 **** **** 1234": four-digit groups beside a
//                       masked one go too)
//   reference numbers   any word holding six or more digits in a row
//                       ("CRO:0123456789", "IT60X0542811101000000123456")
//   the words that only introduce one of those, just before it: "DEL",
//   "DATA", "IL", "ORE", "ALLE", "H", "N.", "NR", "NUM", "RIF", "CRO",
//   "TRN", "ID", "COD", "CODICE", "CID", "MANDATO", "MAND", "CARTA", "CARD"
//   ("CARTA N. *4821" goes whole)
//   runs of blanks, and dashes or other signs left alone at either end.
//
// Shortened (without regard to case, as whole words, anywhere in the text),
// the first matching phrase of the table in `readable_description.cpp`:
//   "PAGAMENTO POS", "PAGAMENTO CARTA", "PAGAMENTO CON CARTA",
//   "PAGAMENTO TRAMITE POS", "ACQUISTO POS"        -> "POS"
//   "ADDEBITO DIRETTO SDD", "ADDEBITO SDD", "ADDEBITO DIRETTO",
//   "ADDEBITO RID", "ADDEBITO PREAUTORIZZATO"      -> "SDD"
//   "PRELIEVO BANCOMAT", "PRELEVAMENTO BANCOMAT", "PRELIEVO ATM",
//   "PRELIEVO CARTA", "PRELIEVO CONTANTI"          -> "Prelievo"
//   "BONIFICO A VOSTRO FAVORE", "BONIFICO ISTANTANEO A VOSTRO FAVORE",
//   "BONIFICO SEPA A VOSTRO FAVORE", "BONIFICO RICEVUTO",
//   "BONIFICO IN ENTRATA", "ACCREDITO BONIFICO"    -> "Bonifico da"
//   "BONIFICO A FAVORE DI", "BONIFICO SEPA A FAVORE DI",
//   "BONIFICO DISPOSTO A FAVORE DI", "VOSTRA DISPOSIZIONE A FAVORE DI",
//   "BONIFICO IN USCITA", "BONIFICO ISTANTANEO"    -> "Bonifico a"
//   "ACCREDITO STIPENDIO", "ACCREDITO EMOLUMENTI"  -> "Stipendio"
//   "IMPOSTA DI BOLLO", "IMPOSTA BOLLO"            -> "Bollo"
//   "PAGAMENTO BOLLETTINO POSTALE", "PAGAMENTO BOLLETTINO" -> "Bollettino"
//   "PAGAMENTO MAV" -> "MAV", "PAGAMENTO CBILL" -> "CBILL",
//   "PAGAMENTO PAGOPA" -> "pagoPA", "RICARICA TELEFONICA" -> "Ricarica"
//   "COMMISSIONI E SPESE", "SPESE TENUTA CONTO", "CANONE MENSILE" -> "Spese"
//
// So "PAGAMENTO POS 01/01/2026 ORE 12:31 CARTA *4821 Esselunga Milano"
// reads "POS Esselunga Milano". The rules still match the bank's whole
// text; this is only what is shown and kept.

#include <string>
#include <string_view>

namespace gestiva::importer {

// The bank's text (UTF-8) made readable, as above; UTF-8, no blank at either
// end, words separated by one blank. Letters keep the case the bank gave
// them.
std::string readableDescription(std::string_view bankText);

}  // namespace gestiva::importer
