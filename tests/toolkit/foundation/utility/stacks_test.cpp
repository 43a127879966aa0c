/*
 * Runs two bounded stacks through one shared push-and-drain table, then checks the edge cases of
 * each. In both, a push beyond capacity drops the oldest item, and Pop on an empty stack throws
 * std::logic_error. They part at capacity zero: FixedCapacityStack accepts it and holds nothing,
 * while LimitedStack refuses to be built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/foundation/utility/fixed_capacity_stack.h"
#include "toolkit/foundation/utility/limited_stack.h"

namespace orvan {
namespace {

// Pushes `pushed` in order, then pops everything, newest first.
template <typename Stack>
std::vector<std::string> PushThenDrain(Stack& stack, const std::vector<std::string>& pushed) {
  for (const auto& item : pushed) stack.Push(item);
  std::vector<std::string> popped;
  while (stack.Count() > 0) popped.push_back(stack.Pop());
  return popped;
}

struct StackCase {
  int capacity;
  std::vector<std::string> pushed;
  std::vector<std::string> popped;
};

// In the first row the fourth push finds three items and drops "a", so draining gives d, c, b. The
// empty row checks that a stack that was never filled drains to nothing.
const std::vector<StackCase> kCases = {
    {3, {"a", "b", "c", "d"}, {"d", "c", "b"}},
    {3, {"a", "b"}, {"b", "a"}},
    {1, {"a", "b", "c"}, {"c"}},
    {5, {}, {}},
};

TEST(FixedCapacityStackTest, KeepsTheNewestItemsUpToCapacity) {
  for (const auto& c : kCases) {
    FixedCapacityStack<std::string> stack(c.capacity);
    EXPECT_EQ(PushThenDrain(stack, c.pushed), c.popped) << "capacity " << c.capacity;
    // The drain has brought Count() to 0, so one more Pop has to throw.
    EXPECT_THROW(stack.Pop(), std::logic_error);
  }
}

TEST(FixedCapacityStackTest, CapacityZeroKeepsNothing) {
  FixedCapacityStack<int> stack(0);
  stack.Push(1);
  stack.Push(2);
  EXPECT_EQ(stack.Count(), 0);
}

TEST(FixedCapacityStackTest, EmptyPopSaysStackIsEmpty) {
  FixedCapacityStack<int> stack(2);
  try {
    stack.Pop();
    FAIL() << "Pop on an empty stack must throw";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Stack is empty");
  }
}

TEST(FixedCapacityStackTest, RemoveBottomAndClearKeepLinksConsistent) {
  FixedCapacityStack<int> stack(4);
  for (int i = 1; i <= 4; ++i) stack.Push(i);
  stack.RemoveBottomElement();  // drops 1
  stack.RemoveBottomElement();  // drops 2
  EXPECT_EQ(stack.Count(), 2);
  // The stack holds 3 and 4 here, so this push must link above 4 for the pops to give 5, 4, 3.
  stack.Push(5);
  EXPECT_EQ(stack.Pop(), 5);
  EXPECT_EQ(stack.Pop(), 4);
  EXPECT_EQ(stack.Pop(), 3);
  stack.RemoveBottomElement();  // nothing on an empty stack
  EXPECT_EQ(stack.Count(), 0);

  stack.Push(7);
  stack.Push(8);
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
  stack.Push(9);  // the stack is usable again after Clear
  EXPECT_EQ(stack.Pop(), 9);
}

TEST(FixedCapacityStackTest, PopUntilEmptyThenPushAgain) {
  FixedCapacityStack<int> stack(2);
  stack.Push(1);
  // This pop takes the only item, which is top and bottom at once, so both ends have to be reset.
  EXPECT_EQ(stack.Pop(), 1);
  stack.Push(2);
  stack.Push(3);
  stack.Push(4);  // drops 2 through the tail, which must have been reset by the pop above
  EXPECT_EQ(stack.Pop(), 4);
  EXPECT_EQ(stack.Pop(), 3);
}

TEST(LimitedStackTest, KeepsTheNewestItemsUpToCapacity) {
  for (const auto& c : kCases) {
    LimitedStack<std::string> stack(c.capacity);
    EXPECT_EQ(PushThenDrain(stack, c.pushed), c.popped) << "capacity " << c.capacity;
    EXPECT_THROW(stack.Pop(), std::logic_error);
  }
}

TEST(LimitedStackTest, RemoveBottomKeepsOrderAndRemovesASingleItem) {
  LimitedStack<int> stack(5);
  stack.Push(1);
  // With one item the bottom is also the top, so removing it must leave an empty stack.
  stack.RemoveBottomElement();
  EXPECT_EQ(stack.Count(), 0);

  for (int i = 1; i <= 4; ++i) stack.Push(i);
  // Drops 1 and leaves 2, 3, 4, which still pop newest first.
  stack.RemoveBottomElement();
  EXPECT_EQ(stack.Pop(), 4);
  EXPECT_EQ(stack.Pop(), 3);
  EXPECT_EQ(stack.Pop(), 2);
}

TEST(LimitedStackTest, CapacityBelowOneIsRejected) {
  EXPECT_THROW(LimitedStack<int>(0), std::invalid_argument);
}

}  // namespace
}  // namespace orvan
