#pragma once

// A catalogue as the tests see it: the identifiers it holds, and data file
// bytes loaded into it or saved from it through string streams, for the
// suites where a file on disk is not the point.

#include "model/Utcompany.h"
#include "model/Utvuelo.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The identifiers the catalogue holds, in its order.
inline std::vector<int> ids(tCompany& c)
{
    std::vector<int> v;
    for (int i = 0; i < c.numVuelos(); ++i)
        v.push_back(c.vueloEn(static_cast<unsigned>(i))->getId());
    return v;
}

// Loads bytes as a data file into c; what leerCatalogo answers.
inline bool loadBytes(tCompany& c, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return leerCatalogo(in, c);
}

// The bytes the catalogue saves; nothing when the save fails.
inline std::optional<std::string> savedBytes(tCompany& c)
{
    std::ostringstream out(std::ios::binary);
    if (!escribirCatalogo(out, c))
        return std::nullopt;
    return std::move(out).str();
}

} // namespace testsupport
