// A time (model/Uthora.h) as the data file holds it.
#include "model/Uthora.h"
#include "testsupport/DataFileBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

// A time goes to the file as given, hours first, and comes back the same:
// nothing is normalised on the way, and a swapped field shows in the bytes.
// A time read short keeps its old value.
TEST(tHora, GoesThroughTheFileAsGivenHoursFirst)
{
    const struct {
        int horas, minutos;
    } rows[] = {{9, 5}, {25, 75}, {-1, 0}, {0, 0}, {INT_MIN, INT_MAX}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.horas) + ":" + std::to_string(row.minutos));
        const std::string bytes = testsupport::Bytes().i32(row.horas).i32(row.minutos).str();
        std::ostringstream escrito(std::ios::binary);
        ASSERT_TRUE(tHora(row.horas, row.minutos).guardar(escrito));
        EXPECT_EQ(escrito.str(), bytes);

        tHora leida(7, 7);
        std::istringstream entrada(bytes, std::ios::binary);
        ASSERT_TRUE(leida.cargar(entrada));
        EXPECT_EQ(leida.getHoras(), row.horas);
        EXPECT_EQ(leida.getMinutos(), row.minutos);

        std::istringstream corta(testsupport::Bytes().i32(1).i32(2).str().substr(0, 7), std::ios::binary);
        EXPECT_FALSE(leida.cargar(corta));
        EXPECT_EQ(leida.getHoras(), row.horas) << "a short read changed the time";
        EXPECT_EQ(leida.getMinutos(), row.minutos);
    }
}
