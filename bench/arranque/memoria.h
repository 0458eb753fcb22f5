#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// Prints the process's peak resident set (kB) on stdout, the one line the bench reads.
inline void ImprimeMemoria() {
  std::ifstream status("/proc/self/status");
  std::string linea;
  while (std::getline(status, linea))
    if (linea.rfind("VmHWM:", 0) == 0) std::printf("%s\n", linea.c_str() + 6);
  std::fflush(stdout);
}
