// The iterating queue (containers/Ucolaiter.h): served in arrival order,
// walked front to back and round again, and what serving and appending do
// to a walk under way.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testsupport/Containers.h"

namespace {

using namespace testsupport;

TEST(ColaIter, NewQueueHasNothingToGive)
{
    QueueWithCursor q;
    EXPECT_FALSE(q.iniciar());
    expectError<ErrIter>([&] { q.actual(); }, "Error de iterador.");
    int x = 42;
    EXPECT_FALSE(q.frente(x));
    EXPECT_EQ(x, 42);
    q.desencolar();
    EXPECT_EQ(q.longitud(), 0u);
}

TEST(ColaIter, WalkVisitsFrontToBackThenWrapsToTheFront)
{
    QueueWithCursor q;
    for (int x : {1, 2, 3})
        q.encolar(x);
    ASSERT_TRUE(q.iniciar());
    EXPECT_EQ(q.actual(), 1);
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.actual(), 2);
    ASSERT_TRUE(q.siguiente());
    EXPECT_EQ(q.actual(), 3);
    EXPECT_FALSE(q.siguiente());
    expectError<ErrIter>([&] { q.actual(); }, "Error de iterador.");
    ASSERT_TRUE(q.siguiente()); // past the back it starts again
    EXPECT_EQ(q.actual(), 1);
}

TEST(ColaIter, FrenteAndDesencolarServeInArrivalOrder)
{
    QueueWithCursor q;
    q.encolar(1);
    q.encolar(2);
    int x = 0;
    ASSERT_TRUE(q.frente(x));
    EXPECT_EQ(x, 1);
    q.desencolar();
    ASSERT_TRUE(q.frente(x));
    EXPECT_EQ(x, 2);
    q.desencolar();
    EXPECT_TRUE(q.vacia());
    q.desencolar(); // nothing left: no effect, nothing thrown
    EXPECT_TRUE(q.vacia());
}

TEST(ColaIter, QueueChangesDuringAWalk)
{
    // Appending keeps the walk on its element.
    QueueWithCursor q;
    fill(q, {1, 2, 3});
    q.iniciar();
    q.siguiente();
    q.encolar(4);
    EXPECT_EQ(q.actual(), 2);
    expectLinkedInOrder(q, {1, 2, 3, 4});

    // Serving moves the walk on by one element relative to the rest.
    q.iniciar();
    q.siguiente();
    q.desencolar();
    EXPECT_EQ(q.indiceActual(), 1u);
    EXPECT_EQ(q.actual(), 3);

    // After a complete walk, serving removes the front and the walk stays
    // finished; appending then puts it on the new element.
    q.iniciar();
    while (q.siguiente()) {}
    q.desencolar();
    EXPECT_EQ(q.longitud(), 2u);
    expectError<ErrIter>([&] { q.actual(); }, "Error de iterador.");
    q.encolar(5);
    EXPECT_EQ(q.actual(), 5);
    expectLinkedInOrder(q, {3, 4, 5});
}

TEST(ColaIter, VaciarThenEncolarRefillsInOrder)
{
    QueueWithCursor q;
    fill(q, {7, 8});
    q.vaciar();
    std::vector<int> visto;
    for (int x = 0; x < 5; ++x)
        q.encolar(x);
    for (bool hay = q.iniciar(); hay; hay = q.siguiente())
        visto.push_back(q.actual());
    EXPECT_EQ(visto, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
