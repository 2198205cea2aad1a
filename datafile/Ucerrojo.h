#pragma once

// A folder's lock among copies of the program (flock on the folder itself):
// a save holds it from its look at the target to its rename, so that no
// other copy's save comes in between, and nothing new appears beside the
// target. Another program takes no such lock and is not held back by it.
// Where the file system takes no locks, nothing is held; a holder that keeps
// the folder longer than a few seconds, which no save does, is given up on.
class CerrojoCarpeta {
public:
    // Waits for the folder open as carpeta; released when the lock goes.
    explicit CerrojoCarpeta(int carpeta);
    CerrojoCarpeta(const CerrojoCarpeta&) = delete;
    CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;
    ~CerrojoCarpeta();

    // False when another holder kept the folder too long.
    [[nodiscard]] bool libre() const { return tomado; }

private:
    int carpeta;
    bool tomado = true;
};
