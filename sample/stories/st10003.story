story st10003
code 10003
chapter 1
stage 10003

bg park
face smile
누보: 공원 무대에서는 길게 꾹 누르는 음표가 나온대.
누보: 반짝이 말로는 끝까지 손을 떼지 않는 게 요령이래.
face laugh
누보: 좋아! 숨도 길게, 손가락도 길게!
