# Joins buttons files into one, in the order given: -DPARTS="a;b" -DOUT=file.
set(joined "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  string(APPEND joined "${text}")
endforeach()
file(WRITE "${OUT}" "${joined}")
