#pragma once

// Archives built by the tests themselves with libzip, and a few ways of spoiling them.
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zipfixture {

enum class Cifrado { Ninguno, Pkware, Aes };
enum class Nombre { Utf8, Cp437 };

struct Entrada {
  Entrada(std::string n = {}, std::string d = {}, Cifrado c = Cifrado::Ninguno, std::string p = {})
      : nombre(std::move(n)), datos(std::move(d)), cifrado(c), contrasena(std::move(p)) {}
  std::string nombre;
  std::string datos;
  Cifrado cifrado = Cifrado::Ninguno;
  std::string contrasena;
  bool enlace = false;   // a symbolic link entry whose target is `datos`
  bool guardado = true;  // stored, not deflated
  Nombre codificacion = Nombre::Utf8;
  bool carpeta = false;  // a folder entry
  unsigned modo = 0;     // the Unix mode recorded for the entry, type bits included; 0: by kind
};

inline void escribe(const std::string& ruta, const std::vector<Entrada>& entradas) {
  int error = 0;
  zip_t* z = zip_open(ruta.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("zip_open");
  for (const Entrada& e : entradas) {
    zip_int64_t i;
    if (e.carpeta) {
      i = zip_dir_add(z, e.nombre.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* fuente = zip_source_buffer(z, e.datos.data(), e.datos.size(), 0);
      const zip_flags_t flags = (e.codificacion == Nombre::Cp437 ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8);
      i = zip_file_add(z, e.nombre.c_str(), fuente, flags);
      if (i < 0) zip_source_free(fuente);
    }
    if (i < 0) throw std::runtime_error(std::string("zip_file_add ") + e.nombre + ": " + zip_strerror(z));
    if (!e.carpeta && e.guardado) zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    if (e.cifrado != Cifrado::Ninguno)
      zip_file_set_encryption(z, zip_uint64_t(i),
                              e.cifrado == Cifrado::Aes ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE,
                              e.contrasena.c_str());
    if (e.modo != 0)
      zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.modo) << 16);
    else if (e.enlace)
      zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                       zip_uint32_t(S_IFLNK | 0777) << 16);
    else if (!e.carpeta)
      zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                       zip_uint32_t(S_IFREG | 0644) << 16);
  }
  if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

inline std::string lee(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void graba(const std::string& ruta, const std::string& datos) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << datos;
}

// Flips one byte of the stored data `marca` in the archive, so its checksum no longer holds.
inline void estropeaDatos(const std::string& ruta, const std::string& marca) {
  std::string bytes = lee(ruta);
  auto at = bytes.find(marca);
  if (at == std::string::npos) throw std::runtime_error("marca");
  bytes[at] = char(bytes[at] ^ 0x20);
  graba(ruta, bytes);
}

// Replaces every occurrence of `de` by `a` (of the same length) in the raw archive: names
// libzip would refuse to write, such as a second entry of the same name.
inline void cambiaBytes(const std::string& ruta, const std::string& de, const std::string& a) {
  std::string bytes = lee(ruta);
  for (size_t at = bytes.find(de); at != std::string::npos; at = bytes.find(de, at + a.size()))
    bytes.replace(at, de.size(), a);
  graba(ruta, bytes);
}

// Cuts the archive to `tamano` bytes.
inline void trunca(const std::string& ruta, size_t tamano) { graba(ruta, lee(ruta).substr(0, tamano)); }

// Makes every central-directory record claim `tamano` uncompressed bytes.
inline void declaraTamano(const std::string& ruta, std::uint32_t tamano) {
  std::string bytes = lee(ruta);
  for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
    for (int k = 0; k < 4; ++k) bytes[at + 24 + k] = char((tamano >> (8 * k)) & 0xff);
  graba(ruta, bytes);
}

}  // namespace zipfixture
