#pragma once

#include <cstdint>

// The fiscal printer's control library. Texts go in as 8-bit Windows-1252 strings; the status and
// error words (palabras_fiscales.h) come back through the two out-arguments. Every result is
// non-zero on success. The order of use is: open the port, the calls, close the port.

std::int32_t OpenFpctrl(const char *puerto);
std::int32_t CloseFpctrl();
// Non-zero when the printer on the open port answers.
std::int32_t CheckFprinter();
std::int32_t ReadFpStatus(std::int32_t &status, std::int32_t &error);
std::int32_t SendCmd(std::int32_t &status, std::int32_t &error, const char *comando);
// Several commands, one a line; stops at the first the printer refuses.
std::int32_t SendNCmd(std::int32_t &status, std::int32_t &error, const char *comandos);
// The commands of a text file, one a line, as SendNCmd.
std::int32_t SendFileCmd(std::int32_t &status, std::int32_t &error, const char *archivo);
// The report the command names ("U2A", "U3A") is written into the file.
std::int32_t UploadReportCmd(std::int32_t &status, std::int32_t &error, const char *comando, const char *archivo);
// The printer's state ("S1") is written into the file.
std::int32_t UploadStatusCmd(std::int32_t &status, std::int32_t &error, const char *comando, const char *archivo);
