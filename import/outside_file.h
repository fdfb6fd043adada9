// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files importa is named on its command line (the bank's statement,
// the rules file), read from the host's paths. Only a regular file is
// read: a folder, a FIFO, a device or a socket is named as such, and a
// FIFO is never opened (a read from it would wait for a writer for ever).

#include <filesystem>
#include <optional>
#include <string>

namespace gestiva::importer {

// What stands at `path` when it is there and is no regular file ("e' una
// cartella, non un file"); nothing for a regular file or for no file.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

// A file that cannot be read, in words: "file non trovato", "e' una
// cartella, non un file", "accesso negato", "errore di lettura".
struct OutsideFileFailure {
    std::string what;
};

// The bytes of the regular file at `path`, read into storage of its size.
// Throws OutsideFileFailure.
std::string outsideFileBytes(const std::filesystem::path& path);

}  // namespace gestiva::importer
