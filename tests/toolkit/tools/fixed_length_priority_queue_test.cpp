/*
 * Tests a bounded queue in which the lowest priority value sits at the root. While there is room
 * offers are admitted; once full, an offer must order strictly before the root, which it then
 * replaces.
 */
#include "toolkit/tools/fixed_length_priority_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Queue = Tools::FixedLengthPriorityQueue<std::string, float>;

TEST(FixedLengthPriorityQueue, LengthOneKeepsTheFirstOfTheLowestPriorities) {
  Queue queue(1);
  // Traced with room for one: 9 enters, 4 replaces it, the second 4 ties and is refused, and 7 is
  // higher and refused.
  const struct {
    const char* element;
    float priority;
    bool admitted;
  } offers[] = {{"a", 9, true}, {"b", 4, true}, {"c", 4, false}, {"d", 7, false}};
  for (const auto& o : offers) {
    EXPECT_EQ(queue.TryEnqueue(o.element, o.priority), o.admitted) << o.element;
  }
  EXPECT_EQ(queue.Count(), 1);
  EXPECT_EQ(queue.Peek(), "b") << "a tie is refused, so the first 4 stays";
  EXPECT_EQ(queue.Dequeue(), "b");
  EXPECT_EQ(queue.Count(), 0);
}

TEST(FixedLengthPriorityQueue, CountFollowsOffers) {
  Queue none(1);
  EXPECT_EQ(none.Count(), 0);
  Queue one(1);
  EXPECT_TRUE(one.TryEnqueue("only", 3));
  EXPECT_EQ(one.Count(), 1);
  EXPECT_EQ(one.Peek(), "only");
}

TEST(FixedLengthPriorityQueue, NonPositiveLengthIsRefused) {
  for (int length : {0, -3}) {
    try {
      Queue queue(length);
      // Reached only if the constructor did not throw.
      FAIL() << "length " << length << " was accepted";
    } catch (const Tools::ArgumentOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), "Fixed length must be positive.");
      EXPECT_EQ(e.paramName(), "fixedLength");
    }
  }
}

TEST(FixedLengthPriorityQueue, EmptyQueueRefusesPeekAndDequeue) {
  Queue queue(2);
  EXPECT_THROW(queue.Peek(), std::out_of_range);
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(FixedLengthPriorityQueue, ReversedComparerKeepsTheHighest) {
  // Positive when a is the smaller, so higher priorities order first. Of 3, 8, 5, 8 the first 8
  // replaces 3 and the rest are refused, leaving element 80.
  Tools::FixedLengthPriorityQueue<int, int> queue(1, [](int a, int b) { return b - a; });
  for (int p : {3, 8, 5, 8}) queue.TryEnqueue(p * 10, p);
  EXPECT_EQ(queue.Peek(), 80);
}

TEST(FixedLengthPriorityQueue, LongerQueueAdmitsOnlyBelowTheRootWhenFull) {
  Queue queue(2);
  EXPECT_TRUE(queue.TryEnqueue("x", 5));
  EXPECT_TRUE(queue.TryEnqueue("y", 2));
  EXPECT_EQ(queue.Peek(), "y");
  EXPECT_FALSE(queue.TryEnqueue("z", 2)) << "full: equal to the root is refused";
  EXPECT_TRUE(queue.TryEnqueue("w", 1));
  EXPECT_EQ(queue.Count(), 2);
  EXPECT_EQ(queue.Dequeue(), "w");
  // "x" with 5 survives although "y" had 2: the admitted "w" took the root's place, not that of
  // the highest priority.
  EXPECT_EQ(queue.Dequeue(), "x");
}

}  // namespace
