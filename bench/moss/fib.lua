-- Recursive calls: fib(30), five times.
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
for i = 1, 5 do
  print(fib(30))
end
