// SPDX-License-Identifier: GPL-3.0-or-later
// A small program of the machine layer alone, to see it work on a real
// terminal (and to drive it from the end-to-end tests): a coloured title,
// the key-label line, and every key received echoed on the screen.
//   F1..F10  type "F1-OK" .. "F10-OK"
//   !        fails with run-time error 53 (the runner's final report)
//   #        ends the program with exit code 3
//   $        throws an ordinary exception (a fault of the program)
//   *        busy pause of 1000, then "PAUSA FINITA"
//   @        switches between 80 and 40 columns
//   &        writes the file "A:PROVA.TXT"
//   %        prints the line "PROVA STAMPA"
//   Ctrl-C   the keyboard break ends it

#include <stdexcept>
#include <string>

#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/program_main.h"

namespace {

using gestiva::Key;
using gestiva::Machine;
namespace colour = gestiva::colour;

void drawIntro(Machine& m) {
    auto& screen = m.screen();
    screen.color(colour::LightGrey, colour::Blue);
    screen.clear();
    screen.color(colour::Yellow, colour::Brown);
    screen.printLine(" PROVA DEL LIVELLO MACCHINA ");
    screen.color(colour::LightGrey, colour::Blue);
    screen.printLine("C'\x8A qualcosa: \xC4\xC4\xC4 \xDB\xB1 \xC9\xCD\xBB");
    screen.printLine("! errore  # fine  $ guasto  * pausa  @ colonne  & file  % stampa");
    screen.color(colour::BrightWhite, colour::Blue);
}

int layerDemo(Machine& m) {
    for (int n = 1; n <= 10; ++n) m.setFunctionKeyText(n, "F" + std::to_string(n) + "-OK");
    m.showKeyLabels(true);
    drawIntro(m);
    auto& screen = m.screen();
    for (;;) {
        Key key = m.waitKey();
        if (key.isChar('!')) gestiva::raise(gestiva::err::FileNotFound);
        if (key.isChar('#')) m.endProgram(3);
        if (key.isChar('$')) throw std::runtime_error("guasto di prova");
        if (key.isChar('*')) {
            m.busyPause(1000);
            screen.printLine("PAUSA FINITA");
        } else if (key.isChar('&')) {
            auto file = m.disk().createFile("A:PROVA.TXT");
            file->write("PROVA\r\n");
            file->commit();
        } else if (key.isChar('%')) {
            m.printer().sendLine("PROVA STAMPA");
        } else if (key.isChar('@')) {
            screen.setColumns(screen.columns() == 80 ? 40 : 80);
            m.refreshKeyLabels();
            drawIntro(m);
        } else if (key.isChar(gestiva::ch::Enter)) {
            screen.newline();
        } else if (key.isChar()) {
            screen.print(std::string(1, static_cast<char>(key.ch)));
        } else {
            screen.print(gestiva::keyName(key));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    constexpr gestiva::ProgramDescription description{"LAYER_DEMO", "Mostra che cosa fa lo strato della macchina.\n",
                                                      ""};
    return gestiva::runProgramMain(argc, argv, description, layerDemo);
}
