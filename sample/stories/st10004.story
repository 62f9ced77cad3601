story st10004
code 10004
chapter 1
stage 10004

bg park
face confuse
누보: 비둘기들이 줄을 맞춰 앉아 있어. 설마 심사위원이야?
누보: 어떤 노래로 인사할까?
* 신나는 노래 -> happy
* 살랑살랑 노래 -> soft

= happy
face laugh
누보: 비둘기들이 날개로 박자를 맞춰 준다! 최고의 관객이야!
-> end

= soft
face smile
누보: 쉿... 비둘기들이 꾸벅꾸벅 졸고 있어. 자장가로도 합격이네!

= end
face smile
누보: 자, 이제 진짜 무대다!
