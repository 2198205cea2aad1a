#include "datafile/Umemoria.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t MIB = std::uint64_t{1} << 20;
// Less than this a load takes without looking: no machine that runs the
// program lacks it, and a look costs more than such a load.
constexpr std::uint64_t UMBRAL = 16 * MIB;
constexpr std::uint64_t RESERVA_MINIMA = 16 * MIB;
constexpr std::uint64_t SIN_LIMITE = UINT64_MAX;
// cgroup v1 writes "no limit" as the largest page-aligned long.
constexpr std::uint64_t LIMITE_V1_NINGUNO = std::uint64_t{1} << 62;

thread_local PresupuestoMemoria* presupuestoAbierto = nullptr;

std::uint64_t restar(std::uint64_t a, std::uint64_t b)
{
    return a > b ? a - b : 0;
}

std::string leer(const std::filesystem::path& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::uint64_t> numero(std::string_view texto)
{
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t'))
        texto.remove_prefix(1);
    std::uint64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc() || fin == texto.data())
        return std::nullopt;
    return valor;
}

// The number after clave at the start of a line of texto ("clave valor"),
// as /proc/meminfo and memory.stat write them.
std::optional<std::uint64_t> campo(std::string_view texto, std::string_view clave)
{
    for (std::size_t linea = 0; linea < texto.size();) {
        const std::size_t fin = std::min(texto.find('\n', linea), texto.size());
        const std::string_view una = texto.substr(linea, fin - linea);
        if (una.starts_with(clave) && una.size() > clave.size() &&
            (una[clave.size()] == ' ' || una[clave.size()] == '\t'))
            return numero(una.substr(clave.size()));
        linea = fin + 1;
    }
    return std::nullopt;
}

std::vector<std::string_view> partes(std::string_view texto, char separador)
{
    std::vector<std::string_view> trozos;
    for (std::size_t desde = 0;;) {
        const std::size_t hasta = texto.find(separador, desde);
        trozos.push_back(texto.substr(desde, hasta == std::string_view::npos ? std::string_view::npos : hasta - desde));
        if (hasta == std::string_view::npos)
            return trozos;
        desde = hasta + 1;
    }
}

// mountinfo writes a space, a tab, a newline and a backslash in a path as
// three octal digits after a backslash.
std::string sinEscapes(std::string_view texto)
{
    std::string limpio;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\\' && i + 3 < texto.size()) {
            const std::string_view octal = texto.substr(i + 1, 3);
            if (std::all_of(octal.begin(), octal.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                limpio += static_cast<char>((octal[0] - '0') * 64 + (octal[1] - '0') * 8 + (octal[2] - '0'));
                i += 3;
                continue;
            }
        }
        limpio += texto[i];
    }
    return limpio;
}

enum class Version { v1, v2 };

// Where the process's cgroup of one hierarchy lies: the folder of its own
// cgroup and the top of the hierarchy as mounted.
struct Cgrupo {
    Version version;
    std::filesystem::path propio;
    std::filesystem::path cima;
};

// The process's place in the hierarchy: v2's line "0::/path", or the v1 line
// whose controllers include memory.
std::optional<std::string> rutaEnJerarquia(const std::string& cgroups, Version version)
{
    for (const std::string_view linea : partes(cgroups, '\n')) {
        const std::vector<std::string_view> campos = partes(linea, ':');
        if (campos.size() < 3)
            continue;
        const std::string_view ruta = linea.substr(campos[0].size() + campos[1].size() + 2);
        if (version == Version::v2 && campos[0] == "0" && campos[1].empty())
            return std::string(ruta);
        if (version == Version::v1) {
            const std::vector<std::string_view> controladores = partes(campos[1], ',');
            if (std::find(controladores.begin(), controladores.end(), "memory") != controladores.end())
                return std::string(ruta);
        }
    }
    return std::nullopt;
}

// The cgroups of both versions the process is in, where their hierarchy is
// mounted and shows them (a container's mount may show only its own part).
std::vector<Cgrupo> cgrupos(const std::string& raiz)
{
    const std::string cgroups = leer(raiz + "/proc/self/cgroup");
    const std::string montajes = leer(raiz + "/proc/self/mountinfo");
    std::vector<Cgrupo> hallados;
    for (const std::string_view linea : partes(montajes, '\n')) {
        const std::size_t guion = linea.find(" - ");
        if (guion == std::string_view::npos)
            continue;
        const std::vector<std::string_view> antes = partes(linea.substr(0, guion), ' ');
        const std::vector<std::string_view> despues = partes(linea.substr(guion + 3), ' ');
        if (antes.size() < 5 || despues.size() < 3)
            continue;
        const std::vector<std::string_view> opciones = partes(despues[2], ',');
        const bool v2 = despues[0] == "cgroup2";
        const bool v1 =
            despues[0] == "cgroup" && std::find(opciones.begin(), opciones.end(), "memory") != opciones.end();
        if (!v1 && !v2)
            continue;
        const Version version = v2 ? Version::v2 : Version::v1;
        const std::optional<std::string> ruta = rutaEnJerarquia(cgroups, version);
        const std::string base = sinEscapes(antes[3]);
        if (!ruta || !(*ruta == base || base == "/" || ruta->starts_with(base + "/")))
            continue;
        const std::filesystem::path cima = std::filesystem::path(raiz + sinEscapes(antes[4])).lexically_normal();
        const std::string debajo = base == "/" ? *ruta : ruta->substr(base.size());
        std::filesystem::path propio = (cima / std::filesystem::path(debajo).relative_path()).lexically_normal();
        if (!propio.has_filename())
            propio = propio.parent_path();
        hallados.push_back({version, propio, cima});
    }
    return hallados;
}

// What one cgroup leaves below its own limit; SIN_LIMITE without one.
std::uint64_t margenDe(const std::filesystem::path& carpeta, Version version)
{
    const bool v2 = version == Version::v2;
    const std::optional<std::uint64_t> limite = numero(leer(carpeta / (v2 ? "memory.max" : "memory.limit_in_bytes")));
    if (!limite || (!v2 && *limite >= LIMITE_V1_NINGUNO))
        return SIN_LIMITE; // "max", or nothing to read
    const std::uint64_t uso = numero(leer(carpeta / (v2 ? "memory.current" : "memory.usage_in_bytes"))).value_or(0);
    const std::string estadistica = leer(carpeta / "memory.stat");
    std::optional<std::uint64_t> cache = campo(estadistica, v2 ? "inactive_file" : "total_inactive_file");
    if (!cache && !v2)
        cache = campo(estadistica, "inactive_file");
    return restar(*limite, restar(uso, cache.value_or(0)));
}

// The least any level leaves, from the process's own cgroup up to the top.
std::uint64_t margenDe(const Cgrupo& cgrupo)
{
    std::uint64_t margen = SIN_LIMITE;
    for (std::filesystem::path carpeta = cgrupo.propio;; carpeta = carpeta.parent_path()) {
        margen = std::min(margen, margenDe(carpeta, cgrupo.version));
        const auto [fin, _] = std::mismatch(cgrupo.cima.begin(), cgrupo.cima.end(), carpeta.begin(), carpeta.end());
        if (fin != cgrupo.cima.end() || carpeta == cgrupo.cima || !carpeta.has_relative_path())
            return margen;
    }
}

// What the limits on the address space and on data leave, by the pages
// /proc/self/statm counts for each.
std::uint64_t margenDeLimites(const std::string& raiz)
{
    std::istringstream statm(leer(raiz + "/proc/self/statm"));
    std::uint64_t tamano = 0;
    std::uint64_t residente = 0;
    std::uint64_t compartido = 0;
    std::uint64_t texto = 0;
    std::uint64_t bibliotecas = 0;
    std::uint64_t datos = 0;
    if (!(statm >> tamano >> residente >> compartido >> texto >> bibliotecas >> datos))
        return SIN_LIMITE;
    const auto pagina = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::uint64_t margen = SIN_LIMITE;
    const std::pair<int, std::uint64_t> limites[] = {{RLIMIT_AS, tamano * pagina}, {RLIMIT_DATA, datos * pagina}};
    for (const auto& [recurso, usado] : limites) {
        rlimit limite{};
        if (::getrlimit(recurso, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY)
            margen = std::min(margen, restar(static_cast<std::uint64_t>(limite.rlim_cur), usado));
    }
    return margen;
}

} // namespace

std::uint64_t memoriaDisponible(const std::string& raiz)
{
    std::uint64_t disponible = SIN_LIMITE;
    if (const std::optional<std::uint64_t> kib = campo(leer(raiz + "/proc/meminfo"), "MemAvailable:"))
        disponible = *kib * 1024;
    for (const Cgrupo& cgrupo : cgrupos(raiz))
        disponible = std::min(disponible, margenDe(cgrupo));
    return std::min(disponible, margenDeLimites(raiz));
}

PresupuestoMemoria::PresupuestoMemoria()
{
    if (presupuestoAbierto == nullptr) {
        presupuestoAbierto = this;
        propio = true;
    }
}

PresupuestoMemoria::~PresupuestoMemoria()
{
    if (propio)
        presupuestoAbierto = nullptr;
}

void reservarMemoria(std::uint64_t cuenta, std::uint64_t tamano)
{
    // Opened here when no load has one open, and then the one that counts.
    PresupuestoMemoria solo;
    PresupuestoMemoria& presupuesto = *presupuestoAbierto;
    const std::uint64_t bytes = tamano != 0 && cuenta > SIN_LIMITE / tamano ? SIN_LIMITE : cuenta * tamano;
    const std::uint64_t total =
        bytes > SIN_LIMITE - presupuesto.anunciados ? SIN_LIMITE : presupuesto.anunciados + bytes;
    if (!presupuesto.mirado && total > UMBRAL) {
        const std::uint64_t disponible = memoriaDisponible();
        presupuesto.mirado = true;
        presupuesto.antesDeMirar = presupuesto.anunciados;
        presupuesto.permitidos = restar(disponible, std::max(disponible / 8, RESERVA_MINIMA));
    }
    if (presupuesto.mirado && total - presupuesto.antesDeMirar > presupuesto.permitidos)
        throw std::bad_alloc();
    presupuesto.anunciados = total;
}
