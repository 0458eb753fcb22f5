#pragma once

// One running instance per user: an advisory lock on a file in the user's runtime folder. The
// kernel drops the lock when its process dies, so a lock left by a dead process never blocks.

#include <QString>

class InstanciaUnica {
 public:
  explicit InstanciaUnica(QString archivo);
  ~InstanciaUnica();
  InstanciaUnica(const InstanciaUnica&) = delete;
  InstanciaUnica& operator=(const InstanciaUnica&) = delete;

  // True when this instance holds the lock (taken now or before).
  bool Toma();
  const QString& Archivo() const { return archivo_; }

  // "41vxa3.lock" in the user's runtime folder.
  static QString ArchivoPorDefecto();

 private:
  QString archivo_;
  int fd_ = -1;
};
