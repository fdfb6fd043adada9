// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an export to a host file: the text goes, as it is made, to a
// hidden file beside the target (platform/file_beside.h, the suite's name
// for a file being written) and is renamed over it only when it is all
// written and synced to the disk, so a failure leaves any earlier file
// whole and no half-written one. A replaced export keeps the old file's
// permission bits. Here: the signals that end the process meanwhile.

namespace gestiva::exporter {

// Makes the signals that end the process remove a temporary file being
// written first.
void removeTemporaryFileOnSignals();

}  // namespace gestiva::exporter
