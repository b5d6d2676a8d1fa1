-- Recursive calls inside expressions: fib(28) written as one conditional
-- expression (Lua's and/or), with and/or, and with the calls as another
-- call's arguments; four times each.
local fib, fib_logic, fib_arguments

function fib(n)
  return n < 2 and n or fib(n - 1) + fib(n - 2)
end

function fib_logic(n)
  return n < 2 and n or fib_logic(n - 1) + fib_logic(n - 2)
end

local function add(a, b)
  return a + b
end

function fib_arguments(n)
  return n < 2 and n or add(fib_arguments(n - 1), fib_arguments(n - 2))
end

for i = 1, 4 do
  print(fib(28))
  print(fib_logic(28))
  print(fib_arguments(28))
end
