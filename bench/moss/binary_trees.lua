-- Binary trees: a node is {left, right}; a leaf has false for both.
local function bottom_up(depth)
  if depth == 0 then return { false, false } end
  depth = depth - 1
  return { bottom_up(depth), bottom_up(depth) }
end

local function check(tree)
  local left = tree[1]
  if left then return 1 + check(left) + check(tree[2]) end
  return 1
end

local min_depth, max_depth = 4, 14
print(check(bottom_up(max_depth + 1)))
local long_lived = bottom_up(max_depth)
for depth = min_depth, max_depth, 2 do
  local iterations = 1 << (max_depth - depth + min_depth)
  local sum = 0
  for i = 1, iterations do
    sum = sum + check(bottom_up(depth))
  end
  print(sum)
end
print(check(long_lived))
